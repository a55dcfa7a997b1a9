#pragma once
// A number the user types into a text field of a dialog (not one read from a
// file: those go through number_text.h).

#include <QString>

#include <optional>

// A point or a single comma as the decimal separator ("2,5" is 2.5), blanks
// around it allowed; nothing for anything else. An empty text is nothing as
// well.
std::optional<double> parseTypedNumber(const QString& text);
