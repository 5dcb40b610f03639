#include "platform/printer.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/png_writer.h"
#include "platform/process.h"

namespace vk::platform {

namespace {

constexpr char kFormFeed = '\f';
constexpr std::array<const char*, 4> kDosPrinterNames = {"LPT1:", "LPT2:", "LPT3:", "PRN"};

bool isFileDevice(const std::string& device) { return device.find('/') != std::string::npos; }

bool isDosPrinterName(const std::string& device) {
    for (const char* name : kDosPrinterNames)
        if (device == name) return true;
    return false;
}

// The lp command line for a printer device: DOS names print on the default destination.
std::vector<std::string> lpCommand(const std::string& device) {
    if (isDosPrinterName(device)) return {"lp"};
    return {"lp", "-d", device};
}

void sendToLp(const std::string& device, const std::string& data) {
    const ProcessResult result = runWithInput(lpCommand(device), data);
    if (!result.started)
        throw PrinterError("cannot start lp: " + std::string(std::strerror(result.startError)), true);
    if (result.exitStatus != 0) throw PrinterError("lp could not print to " + device, true);
}

void appendToFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (out) out.flush();
    if (!out) throw PrinterError(std::strerror(errno), false);
}

bool fileExists(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

// The first "<device>-screen-N.png" not taken yet, so earlier screen prints are kept.
std::string nextScreenPrintPath(const std::string& device) {
    for (int n = 1;; ++n) {
        const std::string path = device + "-screen-" + std::to_string(n) + ".png";
        if (!fileExists(path)) return path;
    }
}

}  // namespace

void Printer::printLine(const std::string& line) {
    job_ += line;
    job_ += '\n';
    pageOpen_ = true;
}

void Printer::newPage() {
    job_ += kFormFeed;
    pageOpen_ = false;
}

void Printer::endJob() {
    if (pageOpen_) job_ += kFormFeed;
    std::string job;
    job.swap(job_);
    pageOpen_ = false;
    if (job.empty()) return;
    if (isFileDevice(device())) {
        appendToFile(device(), job);
    } else {
        sendToLp(device(), job);
    }
}

void Printer::printScreen(const Display& display, const Palette& palette) {
    std::vector<std::uint8_t> png;
    try {
        png = encodeScreenPng(display, palette);
    } catch (const std::runtime_error& error) {
        throw PrinterError(error.what(), false);
    }
    if (!isFileDevice(device())) {
        sendToLp(device(), std::string(png.begin(), png.end()));
        return;
    }
    try {
        writeFileBytes(nextScreenPrintPath(device()), png);
    } catch (const std::runtime_error& error) {
        throw PrinterError(error.what(), false);
    }
}

}  // namespace vk::platform
