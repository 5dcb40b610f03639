// The run's printer device behind the listing and help print layouts. Whoever includes this
// links the platform library.
#pragma once

#include "listing/text_printer.h"
#include "platform/printer.h"

namespace vk {

class PlatformTextPrinter final : public TextPrinter {
public:
    explicit PlatformTextPrinter(platform::Printer& printer) : printer_(printer) {}
    void printLine(const std::string& line) override { printer_.printLine(line); }
    void newPage() override { printer_.newPage(); }
    void endJob() override { printer_.endJob(); }

private:
    platform::Printer& printer_;
};

}  // namespace vk
