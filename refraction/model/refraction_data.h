#pragma once
// The refraction interpretation of the open survey: the layer of every
// first-arrival pick, which shots take part, the phantom branches of the two
// refractors, the chosen reciprocal shots and the GRM results. Lists follow the
// survey document's order: ttLayer[i] is shot i, and layer[j] / trasla[j] of a
// shot are its pick j (receiver j of the shot's spread). Lengths in metres,
// times in seconds, velocities in m/s. Layers: 0 unassigned, 1 direct wave,
// 2 first refractor, 3 second refractor; a refractor's phantoms and results are
// at index layer - 2.

#include "point2d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TomoDocument;

class refractionDataStructure {
public:
    // Phantom time of a position without one.
    static constexpr double noPhantomTime = -99.9;

    // Receiver x values closer than this are one position of the line. The
    // same receiver listed by two spreads can differ by rounding (float32
    // positions of SEG-2 headers beside text geometry, sums of spacings), while
    // survey pegs are set to about a centimetre and geophones stand 0.5 m apart
    // or more: 5 cm joins the first and is at most a tenth of the closest spacing.
    static constexpr double samePositionTolerance = 0.05;

    // Index among the first `count` positions (ascending x) of the one nearest
    // to x within samePositionTolerance; `count` when there is none.
    static std::size_t positionIndex(const std::vector<Point2D>& positions, std::size_t count, double x);

    struct phantom {
        std::vector<Point2D> pos; // receiver positions of the whole line, ascending x, further apart than samePositionTolerance
        std::vector<double> time; // one per position; noPhantomTime where there is none
        double a = 0.0;           // slope of the reference shot's fitted branch, s/m
        double b = 0.0;           // intercept of that line, s
        double TAB = 0.0;         // reciprocal time of this branch, s
        bool operator==(const phantom&) const;
    };

    struct layerStruct {
        std::int32_t shotID = 0;
        std::vector<std::int32_t> layer; // per pick
        std::vector<double> trasla;      // time shift per pick, s
        bool enabled = true;
        bool operator==(const layerStruct&) const;
    };

    struct processingData {
        struct computedData {
            std::vector<double> z;               // refractor depth below ground per position, m
            std::vector<double> tG;              // time-depth function, mean over the XY offsets, s
            std::vector<double> tV;              // velocity-analysis function, mean over the XY offsets, s
            std::vector<std::vector<double>> tGs; // per XY offset, ascending XY
            std::vector<std::vector<double>> tVs;
            bool operator==(const computedData&) const;
        };
        std::vector<computedData> cData; // 0: first refractor, 1: second refractor
        std::vector<double> v2;          // first refractor velocity per phantom position
        std::vector<double> v3;          // second refractor velocity per phantom position
        double v1 = 0.0;                 // mean velocity of the first layer

        // Leaves exactly two empty cData entries; v1, v2 and v3 are kept.
        void reset();
        bool operator==(const processingData&) const;
    };

    // What the rebuild needs of one shot of the survey.
    struct ShotOutline {
        std::size_t pickCount = 0;
        int spreadIndex = -1;    // index into the spreads; outside them the shot adds no receiver
        int triggerChannel = -1; // receiver index of the trigger channel, negative for none
    };

    std::vector<phantom> phnt_A; // forward phantom of each refractor
    std::vector<phantom> phnt_R; // reverse phantom of each refractor
    std::int32_t indexA = -1;    // reciprocal shots of layer 2 (ttLayer indices), -1 not chosen
    std::int32_t indexR = -1;
    std::int32_t indexA_3 = -1;  // reciprocal shots of layer 3
    std::int32_t indexR_3 = -1;
    processingData refractData;
    TomoDocument* tomoDoc = nullptr; // not owned, not stored
    std::vector<layerStruct> ttLayer;

    explicit refractionDataStructure(TomoDocument* doc = nullptr);

    // Rebuilds the phantom positions and the layer assignment from the document;
    // every assigned layer and phantom time is lost, refractData and the four
    // reciprocal-shot indices stay. Without a document the record is emptied the
    // same way as for a survey without shots. Defined in quovera_refraction_grm,
    // which knows the survey document.
    void rebuildFromDocument();
    // The same from an outline of the survey.
    void rebuildFromOutline(const std::vector<ShotOutline>& shots,
                            const std::vector<std::vector<Point2D>>& spreads);
    // Forgets the GRM results of both refractors (depths, functions, v1 = 0,
    // v2 and v3 empty) and the four reciprocal-shot indices (-1); layers and
    // phantoms stay.
    void clearResults();
    // Every phantom of both refractors without a time (noPhantomTime) and with
    // a, b and TAB at 0; the positions stay.
    void clearPhantomTimes();

    // Whether giving `layer` to the picks `from` to `to` (inclusive, either order)
    // of shot `shot` keeps the layers from decreasing away from the shot. False
    // for a shot or pick that the record or the document does not have. Defined
    // in quovera_refraction_grm.
    bool isLayerRangeAllowed(unsigned from, unsigned to, unsigned layer, unsigned shot) const;
    // The same rule on one shot's layers, its receivers and its position along the line.
    static bool layerRangeAllowed(const std::vector<std::int32_t>& layers, const std::vector<Point2D>& receivers,
                                  double shotX, unsigned from, unsigned to, unsigned layer);

    // True when the forward phantom of refractor k holds a time above 0.
    bool hasPhantomTimes(unsigned char k) const;

    // Value at x of the Bessel spline through (positions[i].x, values[i]) for the
    // shorter of the two lists; positions ascending. Throws the spline's
    // std::runtime_error for fewer than two points.
    static double besselValueAt(double x, const std::vector<double>& values, const std::vector<Point2D>& positions);

    // Equal stored contents (the document pointer is not compared). Here and
    // in the nested records two values that are not numbers (a depth the GRM
    // could not compute) are equal: a record is always equal to its copy.
    bool operator==(const refractionDataStructure& other) const;
};
