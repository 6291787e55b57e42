// The printer behind the reserved name "PRN". There is no printer port to
// send bytes to one at a time, so the environment variable QUIBLOX_PRN
// says where the bytes go:
//   QUIBLOX_PRN=/dev/usb/lp0   a device or file, opened for appending,
//                              never created;
//   QUIBLOX_PRN='|lp -o raw'   a command reading the bytes on its input
//                              (run by /bin/sh; its output and messages go
//                              to /dev/null, never onto the screen);
//   unset                      the bytes are rendered to PDF by the
//                              quiblox-print program beside this one and
//                              the PDF goes to the default queue with lp;
//                              a finished puzzle is drawn from its files
//                              instead (printPuzzlePages).
// A job fails as a whole: a byte not taken within the time-out, a broken
// pipe, a failed close, a command that does not exit with status 0, a
// missing renderer or lp. The caller says "Schreibfehler!" then. A command
// that stops reading fails the write (EPIPE) in a process that ignores
// SIGPIPE, as the program's main() sets it up.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/byte_sink.h"

namespace quiblox::platform {

class PrinterJob : public ByteSink {
 public:
  // Ends the job: closes the device or pipe, waits for the commands.
  // True when every byte went out and every step succeeded.
  virtual bool finish() = 0;
};

struct PrinterSetup {
  bool targetGiven = false;  // QUIBLOX_PRN is set
  std::string target;        // its value
  // The PDF renderer, for the unset case.
  std::filesystem::path renderer;
  // The bytes of a settings file holding the control strings in effect,
  // handed to the renderer so that it reads the stream as it was meant;
  // empty for the renderer's defaults.
  std::string settingsText;
  // How long a device or pipe may refuse to take a byte, and how long a
  // command may take to finish.
  std::chrono::milliseconds byteTimeout{10000};
  std::chrono::milliseconds commandTimeout{60000};
};

inline constexpr const char* kPrinterVariable = "QUIBLOX_PRN";
inline constexpr const char* kRendererName = "quiblox-print";

// QUIBLOX_PRN and the renderer beside the running program.
PrinterSetup printerSetupFromEnvironment();

// Never null; a target that cannot be opened gives a job whose first byte
// fails.
std::unique_ptr<PrinterJob> openPrinter(const PrinterSetup& setup);

// A finished puzzle for the default queue, as the bytes of its two files.
struct PuzzlePages {
  std::string gridFile;
  std::string definitionsFile;
  char layout = 'Z';      // 'I', 'S' or 'Z'
  std::string titleUtf8;  // the page's title
  std::string paper = "a4";
};

// Draws the puzzle as pages with the renderer (PDF, fitted to A4) from
// copies of its files in a temporary directory, and queues the PDF with
// "lp -o fit-to-page". True when both steps succeeded within the command
// time-out; the temporary files are removed either way.
bool printPuzzlePages(const PrinterSetup& setup, const PuzzlePages& puzzle);

}  // namespace quiblox::platform
