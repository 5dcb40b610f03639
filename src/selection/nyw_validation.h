// The name/year/wind selection dialog `nywsel`: what it enables for each active function code
// and what its OK button does, as plain functions the dialog calls.
#pragma once

#include <string>

#include "database/storm_database.h"
#include "selection/form_message.h"
#include "startup/run_state.h"

namespace vk {

// The text boxes of `nywsel`, named as the controls.
enum class NywselField { ISN, ISY, ilwr, ihwr };

struct NywselEntries {
    std::string ISN;   // storm name
    std::string ISY;   // storm year
    std::string ilwr;  // low wind range, user's units
    std::string ihwr;  // high wind range
};

// Caption and enabled controls of the window for one active function code; the disabled
// controls stay visible, greyed.
struct NywselSetup {
    std::string caption;
    bool nameEnabled = false;  // lsn, ISN
    bool yearEnabled = false;  // lsy, ISY
    bool windEnabled = false;  // llwr, ilwr, lhwr, ihwr
};

NywselSetup nywselSetup(int functionCode);

using NywselMessage = FormMessage<NywselField>;

enum class NywselNext {
    ShowMessage,  // show `message`; the window stays open
    Close,        // the search ran; close the window
    ShowGraph,    // draw the wind/pressure graph of `graphStorm`, then give this window the focus
};

struct NywselOutcome {
    NywselNext next = NywselNext::Close;
    NywselMessage message;
    bool clearNameAndYear = false;  // after the message: empty ISN and ISY (failed graph lookup)
    int graphStorm = 0;             // storm index record number

    bool operator==(const NywselOutcome&) const = default;
};

// The OK button for the active function code of `run`: validates the entries, runs the search on
// the selection and tells the dialog what to do next. For the graph lookup it also clears the
// single-storm flag, so the graph draws the looked-up storm.
NywselOutcome nywselOk(const NywselEntries& entries, RunState& run, const StormDatabase& db);

}  // namespace vk
