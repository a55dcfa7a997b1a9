#pragma once
// "Load S Waves": pairs the two opposite-polarity records (DX and SX) of each
// S-wave shot. Each SEG-2 file becomes a row with its shot position and the
// geophone geometry its receivers define; geometries are listed, can be added
// and edited by hand, and are drawn in a preview. OK closes only when every
// shot has exactly one DX and one SX file with the same shot position and
// geometry; the pairs are then in the result lists.

#include "geometry_rows.h"
#include "point2d.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QTableWidget;
namespace Ui {
class SWavesLoader;
}

// The x of every position in the display unit, 2 decimals at most, joined by blanks.
inline QString positionsToQString(const std::vector<Point2D>& positions)
{
    return geophonePositionsText(positions);
}

class SWavesLoader : public QDialog {
    Q_OBJECT
public:
    enum Side { DX, SX };

    explicit SWavesLoader(QWidget* parent = nullptr);
    ~SWavesLoader() override;

    // Loads files into one side's table (as the add buttons do after their file dialog).
    void loadFiles(Side side, const QStringList& paths);
    // Adds a geometry unless an equal one exists; returns its index.
    int addGeometry(const std::vector<Point2D>& positions);
    // Runs the pairing check; true when the result lists hold a pair per shot.
    bool checkPairs();

    QTableWidget* table(Side side) const;
    Ui::SWavesLoader* form() const { return ui; }

    bool dxLocked = true;
    bool sxLocked = true;
    bool valid = true;
    QString errorMessage;
    std::vector<std::string> dxFiles;
    std::vector<std::string> sxFiles;
    std::vector<double> shotX; // metres
    std::vector<double> shotY; // metres
    std::vector<int> geometryIds;
    std::vector<std::vector<Point2D>> geometries;

public slots:
    void on_button_add_DX_clicked();
    void on_button_add_SX_clicked();
    void on_button_remove_DX_clicked();
    void on_button_remove_SX_clicked();
    void on_button_select_all_DX_clicked();
    void on_button_select_all_SX_clicked();
    void on_button_select_all_geophones_clicked();
    void on_button_add_geophones_clicked();
    void on_button_edit_geophones_clicked();
    void on_button_lock_DX_clicked();
    void on_button_lock_SX_clicked();
    // Checks the pairs; closes as accepted only when they are valid, otherwise
    // shows why and stays open.
    void on_buttons_ok_cancel_accepted();
    void updateRemoveButtonsState();
    void updateEditButtonStatus();

private:
    void addFiles(Side side);
    void removeChecked(Side side);
    void toggleLock(Side side);
    void setRowEditorsEnabled(QTableWidget* t, int row, bool enabled);
    void fitColumns(QTableWidget* t);
    void refreshPreview();
    void fail(const QString& message);

    Ui::SWavesLoader* ui;
};
