// The run state: the values shared by every subsystem for the whole run.
// Start-up creates one RunState and hands it to the modules by reference;
// tests build a fresh one. Each field's comment names who writes it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/config_files.h"
#include "database/records.h"
#include "startup/selection.h"

namespace vk {

enum class Basin : int { Atlantic = 0, EasternPacific = 1 };

inline constexpr float kMphPerKnot = 1.1516f;
inline constexpr int kChartWidth = 640;
inline constexpr int kChartHeight = 480;

// Active function codes: which function is in progress.
enum FunctionCode : int {
    kFunctionNone = 0,
    kFunctionWindPressureGraph = 1,
    kFunctionFormationPoints = 2,
    kFunctionNameSelection = 3,
    kFunctionYearSelection = 4,
    kFunctionStrengthSelection = 5,
    kFunctionObservationDisplay = 6,
};

// The map the charts are drawing on; filled by loadMapWindow and the chart set-ups.
struct MapWindow {
    float northLatitude = 0;
    float southLatitude = 0;
    float westLongitude = 0;  // degrees west, positive; west > east
    float eastLongitude = 0;
    float mapScale = 0;       // pixels per degree
    float aspectDivisor = 1.1f;
    std::string imageName;    // picture stem; ".GIF" is added by the background loader
    int markerRadius = 0;     // FIX(mapScale * 5 / 60)
};

struct Point {
    float x = 0;
    float y = 0;
};

enum PlotMode : int {
    kPlotNewTrack = 0,
    kPlotDrawing = 1,
    kPlotCircleMarkers = 2,  // reserved latitude 777
    kPlotFloodFill = 4,      // reserved latitude 555
    kPlotFormationDots = 11,
};

// The pen shared by the two track plotting routines.
struct PlotPen {
    Point previous;
    Point current;
    int mode = kPlotNewTrack;
};

// Values the track plotting routines read, set by the chart that calls them.
struct PlotFlags {
    std::string noClip = "Y";    // "Y" switches the 5-degree margin test off
    std::string boxMode = "N";   // "Y": plotTrackFix draws a rectangle instead of a segment
    int fixMarkers = 0;          // 1 = circle every fix
    float currentWind = 0;       // wind (mph) of the fix being plotted
    float currentLatitude = 0;   // plotChartFix reads the fix position from here
    float currentLongitude = 0;
    std::string twoDigitYear;    // of the storm the chart view is drawing
    Observation currentObservation;  // the fix plotChartFix labels (date, time, pressure)
    int chartLabelOffset = 0;    // FIX(scale / 69.057 * 20)
    float chartFixCircleRadius = 0;
    float trackerDotRadius = 0;
};

struct RunState {
    // Start-up only.
    Basin basin = Basin::Atlantic;
    int basinValue = 0;              // the number read from VERSION.DAT, kept for values other than 0 and 1
    int graphicsPrintFlag = 0;       // 0: graphics screens cannot be printed
    std::string fixLabelOption;      // "OFF" suppresses the chart view's fix labels
    float windUnitsOption = 0;       // 1: winds and speeds shown and typed in knots
    MapTable mapTable;

    // detectMouse clears it when no mouse answers; once false it stays false.
    bool mousePresent = true;

    // Charts and the main window.
    float labelSize = 3;
    float savedLabelSize = 3;
    float aspectDivisor = 1.1f;
    int currentMap = 0;              // 1 = whole-basin map, 0 = none
    int mapCount = 0;                // lines of cmenu.DAT
    std::string printerDevice = "LPT1:";

    int activeFunction = kFunctionNone;
    std::string statsFlag = "Y";
    std::string soundFlag = "Y";
    int currentStorm = 0;            // storm index record number picked in the storm list
    std::string singleStorm;         // "YES": charts and the graph use the current storm only

    Selection selection;

    // Chart state.
    MapWindow mapWindow;
    PlotPen pen;
    PlotFlags plot;
    std::string backgroundOverride;  // picture file name used once by the next background load
    std::string mapPickFlag = "N";   // "Y" when the area selection was asked for by a mouse click
    int selectedMap = 0;             // result of selectMapArea

    bool knots() const { return windUnitsOption == 1.0f; }
};

// Shown value of a stored mph speed in the user's units.
inline int displaySpeed(const RunState& run, int mph) {
    if (!run.knots()) return mph;
    return static_cast<int>(static_cast<float>(mph) / kMphPerKnot + 0.5f);
}

}  // namespace vk
