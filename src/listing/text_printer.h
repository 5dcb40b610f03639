// The three printer operations the listings and the help printing use. The program prints
// through PlatformTextPrinter (platform_text_printer.h); keeping the interface this small lets
// the print layouts and their failure handling be exercised against a printer that fails at any
// chosen line.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace vk {

class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Each may throw platform::PrinterError.
    virtual void printLine(const std::string& line) = 0;
    virtual void newPage() = 0;
    virtual void endJob() = 0;
};

// What the user is told when printing fails, printer or file alike: a device fault or lack of
// paper is "Printer not ready"; anything else is the failure's own text naming the print module.
inline std::string printFailureMessage(const std::exception& error, std::string_view module) {
    auto* printerError = dynamic_cast<const platform::PrinterError*>(&error);
    if (printerError && printerError->notReady()) return "Printer not ready";
    return std::string(error.what()) + " in " + std::string(module) + " module.";
}

}  // namespace vk
