// A printer for tests: keeps the printed text (lines ended by "\n", a new page as "\f") and can
// fail at a chosen operation, the way a printer runs out of paper in the middle of a job.
#pragma once

#include <optional>
#include <string>

#include "listing/text_printer.h"

namespace vk::testing {

class RecordingPrinter : public TextPrinter {
public:
    std::string text;
    bool jobEnded = false;

    // The operation (counted from 1 over printLine, newPage and endJob) that throws `error`.
    void failAt(int operation, platform::PrinterError error) {
        failOperation_ = operation;
        error_ = error;
    }

    void printLine(const std::string& line) override {
        step();
        text += line + "\n";
    }
    void newPage() override {
        step();
        text += "\f";
    }
    void endJob() override {
        step();
        jobEnded = true;
    }

private:
    void step() {
        if (++operations_ == failOperation_) throw *error_;
    }

    int operations_ = 0;
    int failOperation_ = 0;
    std::optional<platform::PrinterError> error_;
};

}  // namespace vk::testing
