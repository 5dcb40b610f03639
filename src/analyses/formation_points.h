// Formation points: where storms of a class first reached its strength.
#pragma once

#include <string>
#include <variant>

#include "selection/form_message.h"
#include "startup/context.h"

namespace vk {

enum class FormationField { isdate, iedate };
using FormationMessage = FormMessage<FormationField>;

// What the formation panel holds: the index of the selected class option in the order
// tfp, hfp, h2fp, h3fp, h4fp, h5fp (-1 when none is selected) and the two date texts.
struct FormationRequest {
    int selectedOption = 5;
    std::string startText = "0101";
    std::string endText = "1231";
};

struct FormationCriteria {
    int thresholdMph = 0;
    int windowStart = 101;
    int windowEnd = 1231;
};

// Validates the panel: the criteria, or the message to show (with the field to focus).
std::variant<FormationCriteria, FormationMessage> checkFormationRequest(const FormationRequest& request);

// Draws the formation points on the whole-basin map and runs the key loop until the user leaves.
// The caller has suspended the window layer. Returns 0, or the background picture's result code.
int plotFormationPoints(Context& ctx, const FormationCriteria& criteria);

}  // namespace vk
