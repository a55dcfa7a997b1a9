#pragma once
// Draws the traveltime diagram of a survey (picked times of all shots against
// receiver position, optionally computed times, optionally picks coloured by
// refraction layer) onto any painter at a requested size: for image exports,
// reports, screenshots and the print layout. One instance per drawing.

class QPainter;
class TomoDocument;
class refractionDataStructure;

class TravelTimePlotPainter {
public:
    void setTomoDoc(TomoDocument* doc) { document = doc; }
    // Fills the painter's device white and lays the diagram out for width x height.
    void paint(QPainter& painter, double width, double height);

    TomoDocument* document = nullptr;            // not owned
    refractionDataStructure* refraction = nullptr; // not owned; picks coloured by layer when set
    bool showComputed = false; // computed curves, while the document holds a model
    bool thickLines = false;
    bool twoColors = false;

    // Layout of the last paint (pixels): font size, margins and plot size.
    double fontSize = 0.0;
    double marginX = 0.0;
    double marginY = 0.0;
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    double widestTimeLabel = 0.0;
    double xMin = 999999999.0;
    double xMax = -999999999.0;
    double maxTime = 0.0;
    double xScale = 0.0;
    double xMargin = 0.0;
    double timeScale = 0.0;
};
