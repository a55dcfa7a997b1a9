#pragma once
// Asks whether an export may replace an existing file: Yes, Yes to All, No
// or Cancel (exec() returns the button pressed).

#include <QMessageBox>

class Confirm_File_Replace : public QMessageBox {
    Q_OBJECT
public:
    explicit Confirm_File_Replace(const QString& path, QWidget* parent = nullptr);
};
