/*
 * Sets up a warning box naming the file that would be overwritten, with the full path on a line of
 * its own.
 */
#include "confirm_file_replace.h"

Confirm_File_Replace::Confirm_File_Replace(const QString& path, QWidget* parent) : QMessageBox(parent)
{
    setWindowTitle(tr("Confirm file replace"));
    setIcon(QMessageBox::Warning);
    setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
    // Enter alone answers No, which keeps the existing file.
    setDefaultButton(QMessageBox::No);
    setEscapeButton(QMessageBox::Cancel);
    setText(tr("The following file already exists. Do you want to replace it?\n\n") + path + QLatin1Char('\n'));
}
