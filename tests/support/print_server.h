// A print server of the test's own: Debian's cupsd with its configuration, spool, cache, state
// and logs in a temporary folder, listening on a socket there, with one PDF printer (a file:
// device behind the generic PDF printer driver) as its default destination. CUPS_SERVER, HOME
// and CUPS_SERVERROOT point every CUPS client of the test, and the programs it starts, at this
// server, so the machine's own printing setup is neither used nor touched.
//
// The printer holds each job as it arrives: the queue can be read with the jobs' titles, and
// each job comes out as its own PDF when it is released.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk::fixtures {

struct QueuedJob {
    int id = 0;
    std::string title;
    int state = 0;  // IPP job state: 4 held, 9 completed
};

class PrintServer {
public:
    static constexpr const char* kPrinter = "vkpdf";

    // Why no private server can run here ("" when one can): cupsd, lpadmin, lp, cupsdisable, the
    // poppler tools or the PDF printer driver missing.
    static std::string unavailableReason();

    // Starts the server and sets up the printer; throws std::runtime_error with the server's own
    // log when it does not come up.
    PrintServer();
    // Stops the server, puts the environment back and removes the folder.
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string socket() const { return (folder_ / "cups.sock").string(); }

    void stop();            // as when the print service is stopped; waits for cupsd to end
    void disablePrinter();  // cupsdisable: the printer is stopped but still takes jobs
    // cupsd stops answering (SIGSTOP), as a hung print service would, and goes on again.
    void freeze();
    void thaw();

    // Every job the printer has had, oldest first.
    std::vector<QueuedJob> jobs() const;
    // Releases a held job, waits until the printer has finished it and gives its PDF; throws
    // std::runtime_error when it fails or takes longer than a minute.
    std::filesystem::path releaseAndCollect(int jobId);
    // The options cupsd handed the filters for a job, as its log shows them.
    std::string filterOptions(int jobId) const;
    std::string errorLog() const;

private:
    void writeConfiguration() const;
    void startDaemon();
    void waitUntilListening();
    void addPrinter() const;
    std::optional<QueuedJob> job(int id) const;

    std::filesystem::path folder_;
    pid_t daemon_ = -1;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// Runs a tool found through PATH with an argument vector, its output discarded; true when it ran
// and exited with 0.
bool runTool(const std::vector<std::string>& argv);
// Starts a tool with its standard output and error going to `output`; gives its pid, or -1.
pid_t startWithOutput(std::vector<std::string> argv, const std::filesystem::path& output);
// Runs a tool to its end and gives what it wrote (kept in `output`); throws std::runtime_error
// when it fails.
std::string runForOutput(const std::vector<std::string>& argv, const std::filesystem::path& output);

}  // namespace vk::fixtures
