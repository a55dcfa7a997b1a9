#pragma once
// Pieces shared by the survey geometry dialogs: the texts of the shot and
// spread rows, and the shot records made from SEG-2 files added to a survey.

#include "raw_trace.h"
#include "survey_records.h"

#include <QString>

class QWidget;

#include <string>
#include <vector>

// The x of every position in the display unit (2 decimals, trailing zeros
// removed), joined by single blanks.
QString geophonePositionsText(const std::vector<Point2D>& positions);

// A position x as shown in the rows: the value and the length-unit suffix.
QString positionText(double x);

// Rich text of shot row i of a survey.
QString shotRowHtml(std::size_t i, const TravelTime& shot, const std::vector<TraceSet>& sets);
// Rich text of spread row i.
QString spreadRowHtml(std::size_t i, const std::vector<Point2D>& spread);

// A trace set of P-wave traces made from the traces of one seismic file.
TraceSet traceSetFromRawTraces(const std::vector<RawTrace>& raws, const std::string& path);

// Appends the shot record of trace set `set` (its receivers and the source of
// its last trace, position and elevation): the first spread with the same receiver x positions is
// used, otherwise the receivers become a new spread. Returns the spread index.
int appendShotOfTraceSet(std::vector<std::vector<Point2D>>& spreads, std::vector<TravelTime>& shots,
                         const std::vector<TraceSet>& sets, int set);

// Removes shot i and the trace set it names, renumbering the trace-set index of
// the shots after it. Spreads are kept.
void removeShot(std::vector<TravelTime>& shots, std::vector<TraceSet>& sets, std::size_t i);

// The shot file actions of the geometry dialogs, with their file and separator
// prompts and error messages. Loading sets the positions of the shots in file
// order (true when they changed); saving writes one line per shot, named by
// its seismic file or "shot_id_<index>".
bool loadShotPositions(QWidget* parent, std::vector<TravelTime>& shots);
void saveShotPositions(QWidget* parent, const std::vector<TravelTime>& shots, const std::vector<TraceSet>& sets);

// Asks for SEG-2 files and appends a trace set and a shot for each readable
// one with traces (appendShotOfTraceSet); unreadable files are skipped. The
// positions of every file are taken along `line` when the survey's files were
// in map coordinates (placeOnMapLine), as New takes them.
// Returns the number of shots added.
int addSeismicFilesToSurvey(QWidget* parent, const MapLine& line, std::vector<std::vector<Point2D>>& spreads,
                            std::vector<TravelTime>& shots, std::vector<TraceSet>& sets);
