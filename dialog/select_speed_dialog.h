#pragma once

#include "survey_records.h"

#include <QDialog>
#include <memory>
#include <vector>

class QListWidgetItem;
class TomoDocument;
class setVelocityWidget;

namespace Ui {
class select_speed_Dialog;
}

// The starting velocity model as a list of layers beside its velocity-depth
// curve. OK stores the layers in the document and lays the model on its grid;
// Cancel leaves the document as it was.
class select_speed_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit select_speed_Dialog(QWidget* parent = nullptr);
    ~select_speed_Dialog() override;

    // Shows one row per layer of the document (the default layer when it has
    // none, without writing it into the document). A null document is stored
    // and nothing else happens.
    void setTomoDoc(TomoDocument* doc);

    // The layers of the rows in list order, as OK would read them.
    std::vector<speedLayer> layers() const;

    std::vector<setVelocityWidget*> layerRows;
    std::vector<QListWidgetItem*> layerItems;

public slots:
    void on_buttonBox_accepted();
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void onLineeditmod();

private:
    setVelocityWidget* addLayerRow(const speedLayer& layer);
    void rebuildRows(const std::vector<speedLayer>& layers);
    void refreshProfile();

    TomoDocument* document = nullptr;
    double modelDepth = 0.0;
    std::unique_ptr<Ui::select_speed_Dialog> ui;
};
