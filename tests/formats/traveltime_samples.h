#pragma once
// Small valid traveltime files of every kind read by the traveltime readers,
// shared by the reader tests and the fuzz test. All use LF line ends.

namespace ttsamples {

// One spread of four geophones, two shots.
inline constexpr const char* otte = "otte\n"
                                    "1.0\n"
                                    "2\n"
                                    "1\n"
                                    "0;2;4;6;\n"
                                    "100;100.5;101;101.2;\n"
                                    "-2;50;\n"
                                    "100;101;\n"
                                    "0\n"
                                    "0\n"
                                    "12.5;14.3;16.1;18;\n"
                                    "0\n"
                                    "1\n"
                                    "30;25;20;15;\n";

// Two geophones, three shots at x 0, 10, 20.
inline constexpr const char* csv = "x;z;0;10;20\n"
                                   "x;z;100;100;100\n"
                                   "0;100;1;5;9\n"
                                   "2;100;3;4;7\n";

// Two blocks of four receivers, a blank line between them.
inline constexpr const char* geogiga = "TX_CURVE exported\n"
                                       "VERSION: 2.0\n"
                                       "INFO:line 1\n"
                                       "INFO:made by hand\n"
                                       "ELEVATION:100\n"
                                       "TOTAL_NUMBER_OF_SHOTS:2\n"
                                       "SEISMIC_DATA_FILE_NAME:shot1.sg2\n"
                                       "SHOT_LOCATION:-2\n"
                                       "NUMBER_OF_RECEIVERS:4\n"
                                       "No X T Flag\n"
                                       "1 0 0.004 1\n"
                                       "2 2 0.005 1\n"
                                       "3 4 0.006 1\n"
                                       "4 6 0.007 1\n"
                                       "\n"
                                       "SEISMIC_DATA_FILE_NAME:shot2.sg2\n"
                                       "SHOT_LOCATION:50\n"
                                       "NUMBER_OF_RECEIVERS:4\n"
                                       "No X T Flag\n"
                                       "1 0 0.030 1\n"
                                       "2 2 0.028 1\n"
                                       "3 4 0.026 1\n"
                                       "4 6 0.024 1\n";

// Shots 1 and 2, receivers 1 to 4.
inline constexpr const char* xyz = "Shot number, Shot elevation\n"
                                   "1 2\n"
                                   "100 101\n"
                                   "Shot number, Shot distance\n"
                                   "1 2\n"
                                   "-2 50\n"
                                   "Receiver number, receiver distance\n"
                                   "1 2 3 4\n"
                                   "0 2 4 6\n"
                                   "Receiver number, receiver elevation\n"
                                   "1 2 3 4\n"
                                   "100 100.5 101 101.2\n"
                                   "FBP times\n"
                                   "4 5 6 7\n"
                                   "30 28 26 24\n";

} // namespace ttsamples
