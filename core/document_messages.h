#pragma once
// Error reporting of the document operations that refuse bad input.

#include <string>

class Logger;

// Writes the message at error level through the logger, or as a line on the
// error stream when there is no logger.
void reportDocumentError(Logger* logger, const std::string& message);
