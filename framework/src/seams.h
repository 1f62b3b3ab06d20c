// Where framework/testing replaces the message box, the alert sound, the print dialog, the
// resources folder and the faces' folder: the framework's own indirections, each defined in the
// file it serves (dialogs.cpp, printing.cpp, picture.cpp, fonts.cpp). Not public API.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/printing.h"

class QPrinter;

namespace fw::internal {

// The message-box presenter and the alert sound (dialogs.cpp). Empty means the real one.
std::function<void(const std::string&)>& MessageBoxPresenter();
std::function<void()>& BeepSound();

// What one print job did. Shared with whoever watches the job, so that the counts outlive the
// job (the PDF is only complete once the page object is gone).
struct PrintJobCounts {
  std::int64_t pagesStarted = 0;
  std::int64_t blocksDrawn = 0;
  struct Size {
    double width = 0, height = 0;
  } sheet;           // the paper, in points, as it lies (landscape swaps the sides)
  double scale = 1;  // the page's size on the paper: below 1 where it had to shrink to fit
  // Every block that drew a line on a chosen page, in points from the sheet's top left corner:
  // where it starts, how wide its text is laid out, how high its lines reach (all as printed,
  // scale included).
  struct Block {
    double x, y, width, height;
  };
  std::vector<Block> blocks;
};
std::shared_ptr<const PrintJobCounts> JobCountsOf(const Graphics& page);

// While set, OpenPrinterDialog calls this, with the page count it was given, instead of showing
// the platform's dialog. Returns the hook it replaced.
using PrintDialogHook = std::function<Ref<Graphics>(std::int64_t pageCount)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

// A page job on a printer as the print dialog left it (or its stand-in, printing to a PDF file):
// Graphics::Impl is made from it by the print dialog and by its stand-in. Takes the printer.
Ref<Graphics> MakeGraphics(QPrinter* printer);

// A folder used instead of the real resources folder; empty for none.
std::string ResourcesFolderOverride();
void SetResourcesFolderOverride(const std::string& folder);
// A folder searched for the faces' files instead of the system's font folders; empty for none.
// Read once, when the first font is made.
std::string FaceFolderOverride();
void SetFaceFolderOverride(const std::string& folder);

// Files that Picture::OpenFromApp found and read, since the process started.
int PictureFilesRead();

}  // namespace fw::internal
