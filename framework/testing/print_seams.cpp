// The print dialog's stand-in, the resources-folder override and the PDF page reader.
#include <QApplication>
#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include "framework/testing/testing.h"
#include "seams.h"

namespace fw::testing {

namespace {

// Maps the framework's paper sizes to Qt's. Any value that is not listed falls through to A4.
QPageSize::PageSizeId PageSizeOf(Paper::Size size) {
  switch (size) {
    case Paper::Size::A4:
      return QPageSize::A4;
    case Paper::Size::Letter:
      return QPageSize::Letter;
    case Paper::Size::A5:
      return QPageSize::A5;
    case Paper::Size::A6:
      return QPageSize::A6;
  }
  return QPageSize::A4;
}

}  // namespace

struct PrintDialogStandIn::State {
  bool cancels = true;
  std::string pdfPath;
  Paper paper;
  PrintChoices choices;
  int dialogsOpened = 0;
  std::int64_t pagesOffered = 0;
  std::shared_ptr<const internal::PrintJobCounts> lastJob;
  internal::PrintDialogHook replaced;
};

PrintDialogStandIn::PrintDialogStandIn() : state_(new State) {
  State* state = state_;
  state->replaced = internal::SetPrintDialogHook([state](std::int64_t pageCount) -> Ref<Graphics> {
    ++state->dialogsOpened;
    state->pagesOffered = pageCount;
    // Opening the dialog is counted even when it cancels. A cancel returns nullptr, as a dismissed
    // dialog does.
    if (state->cancels) return nullptr;
    // What the dialog leaves on the printer when the user accepts it with "Print to File (PDF)".
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(state->pdfPath));
    const Paper& paper = state->paper;
    QPageLayout layout(QPageSize(PageSizeOf(paper.size)),
                       paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(paper.left, paper.top, paper.right, paper.bottom),
                       QPageLayout::Point);
    // FullPageMode lets drawing use the whole sheet, not only the area inside the margins.
    if (paper.fullPage) layout.setMode(QPageLayout::FullPageMode);
    printer->setPageLayout(layout);
    const PrintChoices& choices = state->choices;
    // When firstPage is 0 or less, no range is set and the printer keeps its default range.
    if (choices.firstPage > 0) {
      // The dialog's page boxes go no further than the pages it offers.
      auto offered = [pageCount](int page) {
        // Clamps a page to the offered count. With pageCount 5, choices 3 to 9 become 3 to 5. A
        // pageCount of 0 or less leaves the page unchanged.
        return pageCount > 0 ? static_cast<int>(std::min<std::int64_t>(page, pageCount)) : page;
      };
      printer->setPrintRange(QPrinter::PageRange);
      printer->setFromTo(offered(choices.firstPage), offered(choices.lastPage));
    }
    printer->setCopyCount(choices.copies);
    printer->setCollateCopies(choices.collate);
    printer->setPageOrder(choices.lastPageFirst ? QPrinter::LastPageFirst
                                                : QPrinter::FirstPageFirst);
    // The printer is handed to MakeGraphics here, set up as the real dialog would leave it.
    Ref<Graphics> page = internal::MakeGraphics(printer);
    // The counts of the last job are kept so they can be read after printing ends. A failed
    // MakeGraphics clears them.
    state->lastJob = page ? internal::JobCountsOf(*page) : nullptr;
    return page;
  });
}

PrintDialogStandIn PrintDialogStandIn::Cancelling() {
  return PrintDialogStandIn();
}

PrintDialogStandIn PrintDialogStandIn::PrintingTo(const std::string& pdfPath, const Paper& paper,
                                                  const PrintChoices& choices) {
  // The hook reads the state each time it is called, so setting these fields after it was
  // installed still takes effect.
  PrintDialogStandIn standIn;
  standIn.state_->cancels = false;
  standIn.state_->pdfPath = pdfPath;
  standIn.state_->paper = paper;
  standIn.state_->choices = choices;
  return standIn;
}

PrintDialogStandIn::PrintDialogStandIn(PrintDialogStandIn&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)) {}

PrintDialogStandIn::~PrintDialogStandIn() {
  if (!state_) return;
  internal::SetPrintDialogHook(std::move(state_->replaced));
  delete state_;
}

int PrintDialogStandIn::DialogsOpened() const {
  return state_->dialogsOpened;
}

std::int64_t PrintDialogStandIn::PagesOffered() const {
  return state_->pagesOffered;
}

std::int64_t PrintDialogStandIn::PagesStarted() const {
  // This and the readers below give 0, empty values or a scale of 1 when nothing has printed yet.
  return state_->lastJob ? state_->lastJob->pagesStarted : 0;
}

std::int64_t PrintDialogStandIn::BlocksDrawn() const {
  return state_->lastJob ? state_->lastJob->blocksDrawn : 0;
}

std::vector<PrintedBlock> PrintDialogStandIn::Blocks() const {
  std::vector<PrintedBlock> out;
  if (state_->lastJob)
    for (const auto& b : state_->lastJob->blocks) out.push_back({b.x, b.y, b.width, b.height});
  return out;
}

PdfPage PrintDialogStandIn::Sheet() const {
  if (!state_->lastJob) return {};
  return {state_->lastJob->sheet.width, state_->lastJob->sheet.height};
}

double PrintDialogStandIn::Scale() const {
  return state_->lastJob ? state_->lastJob->scale : 1;
}

namespace {

// Shows the platform's dialog as OpenPrinterDialog does, with any stand-in set aside, lets look
// see it, and cancels it.
void LookAtPrintDialog(std::int64_t pageCount, const std::function<void(QDialog&)>& look) {
  // seen is set only when the timer finds a modal QDialog, which shows that the platform dialog
  // really came up.
  bool seen = false;
  QTimer timer;
  timer.setSingleShot(true);
  // The single-shot timer of 0 ms fires inside the dialog's own modal loop. The callback looks at
  // the dialog and then rejects it, so OpenPrinterDialog returns.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    look(*dialog);
    dialog->reject();
  });
  struct SetAside {
    internal::PrintDialogHook standIn = internal::SetPrintDialogHook(nullptr);
    ~SetAside() { internal::SetPrintDialogHook(std::move(standIn)); }
  } setAside;
  timer.start(0);
  // Accepting the dialog, or not seeing it at all, is reported as an error.
  if (OpenPrinterDialog(pageCount) != nullptr || !seen)
    throw RuntimeException("the print dialog did not show, or printed");
}

}  // namespace

std::map<std::string, DialogChoice> PrintDialogOffers() {
  // The dialog's own names for its choices.
  static const std::pair<const char*, const char*> kChoices[] = {
      {"page range", "printRange"},    {"copies", "copies"},
      {"collate", "collate"},          {"reverse", "reverse"},
      {"selection", "printSelection"}, {"current page", "printCurrentPage"}};
  // Only choices whose widget is found in the dialog get an entry. Each entry holds whether the
  // widget is shown and whether it is enabled.
  std::map<std::string, DialogChoice> offers;
  LookAtPrintDialog(0, [&](QDialog& dialog) {
    for (const auto& [choice, name] : kChoices) {
      auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name));
      if (widget) offers[choice] = {!widget->isHidden(), widget->isEnabled()};
    }
  });
  return offers;
}

PagesOffered PrintDialogPagesOffered(std::int64_t pageCount) {
  PagesOffered pages;
  LookAtPrintDialog(pageCount, [&](QDialog& dialog) {
    // The dialog's own names for its "from" and "to" page boxes.
    auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
    if (!from || !to) throw RuntimeException("the print dialog has no page boxes");
    // Gives the widest span the two boxes allow. For example, boxes that both run from 1 to 5 give
    // a lowest of 1 and a highest of 5.
    pages.lowest = std::min(from->minimum(), to->minimum());
    pages.highest = std::max(from->maximum(), to->maximum());
  });
  return pages;
}

// Saves the current override and restores it in the destructor, so overrides nest when they end in
// reverse order.
ResourcesFolderOverride::ResourcesFolderOverride(const std::string& folder)
    : previous_(internal::ResourcesFolderOverride()) {
  internal::SetResourcesFolderOverride(folder);
}

ResourcesFolderOverride::~ResourcesFolderOverride() {
  internal::SetResourcesFolderOverride(previous_);
}

int PictureFilesRead() {
  return internal::PictureFilesRead();
}

// The PDF writer leaves each page's dictionary uncompressed, with its "/MediaBox [0 0 w h]".
std::vector<PdfPage> PdfPagesOf(const std::string& pdfPath) {
  // A file that cannot be opened reads as no bytes and gives an empty list.
  std::ifstream in(pdfPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "/MediaBox [";
  std::vector<PdfPage> pages;
  // Each occurrence of the key counts as one page. The search goes on from just past the key,
  // because at is moved forward inside the loop.
  for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at)) {
    at += key.size();
    double box[4] = {0, 0, 0, 0};
    const char* p = bytes.data() + at;
    const char* end = bytes.data() + bytes.size();
    for (double& v : box) {
      while (p < end && *p == ' ') ++p;
      // Parses four numbers separated by spaces. A number that does not parse stays 0, and p does
      // not move.
      p = std::from_chars(p, end, v).ptr;
    }
    // The page size is the box's width and height. For example, "/MediaBox [0 0 595 842]" gives
    // 595 by 842.
    pages.push_back({box[2] - box[0], box[3] - box[1]});
  }
  return pages;
}

}  // namespace fw::testing

namespace fw::testing {

namespace {

// The value of attribute name="..." in the tag that starts at tag, or "".
std::string Attribute(std::string_view tag, std::string_view name) {
  // The leading space keeps name from matching at the end of a longer attribute name. For example,
  // "width" does not match inside "xwidth".
  std::string key = " ";
  key.append(name).append("=\"");
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  // If the closing quote is missing, find gives npos and substr takes the rest of the tag.
  return std::string(tag.substr(from, tag.find('"', from) - from));
}

// Gives 0 when the attribute is missing or does not start with a number.
double Number(std::string_view tag, std::string_view name) {
  const std::string text = Attribute(tag, name);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Decodes only these five entities, in a single pass. For example, "&amp;lt;" becomes "&lt;", not
// "<". Any other '&' is copied as it is.
std::string Unescaped(std::string_view s) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities) {
      if (s.substr(i, entity.size()) == entity) {
        out += c;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += s[i++];
  }
  return out;
}

// The element's text between <tag ...> and </tag>, starting the search at from.
std::string_view Between(std::string_view xml, std::size_t from, std::string_view tag,
                         std::size_t* end) {
  // The element's text starts after the first '>' at or after from, so from should point at the
  // opening tag.
  const std::size_t open = xml.find('>', from);
  const std::string close = "</" + std::string(tag) + ">";
  const std::size_t stop = xml.find(close, open);
  *end = stop == std::string_view::npos ? xml.size() : stop + close.size();
  if (open == std::string_view::npos || stop == std::string_view::npos) return {};
  return xml.substr(open + 1, stop - open - 1);
}

}  // namespace

PdfText PdfTextOf(const std::string& pdfPath) {
  QProcess reader;
  // pdftotext writes its layout XML, with a bounding box for each page, line and word, to standard
  // output ("-").
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"),
                                             QString::fromStdString(pdfPath), QStringLiteral("-")});
  // Throws when the process has not finished within 60 seconds, when it crashed, or when it exited
  // with a non-zero code. The message includes what it wrote to standard error.
  if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
      reader.exitCode() != 0)
    throw RuntimeException("pdftotext could not read " + pdfPath + ": " +
                           reader.readAllStandardError().toStdString());
  const std::string out = reader.readAllStandardOutput().toStdString();
  const std::string_view xml(out);

  PdfText text;
  std::size_t end = 0;
  // The title is optional. Without one it stays empty.
  if (const std::size_t t = xml.find("<title"); t != std::string_view::npos)
    text.title = Unescaped(Between(xml, t, "title", &end));
  for (std::size_t at = xml.find("<page "); at != std::string_view::npos;
       at = xml.find("<page ", at + 1)) {
    const std::string_view tag = xml.substr(at, xml.find('>', at) - at);
    PdfTextPage page{Number(tag, "width"), Number(tag, "height"), {}};
    // A page with no closing tag runs to the end of the output, so the min turns npos into
    // xml.size().
    const std::size_t pageEnd = std::min(xml.find("</page>", at), xml.size());
    // Lines are only those that start before this page's end. Later ones belong to the following
    // pages.
    for (std::size_t l = xml.find("<line ", at); l < pageEnd; l = xml.find("<line ", l + 1)) {
      const std::string_view lineTag = xml.substr(l, xml.find('>', l) - l);
      PdfTextLine line{Number(lineTag, "xMin"),
                       Number(lineTag, "yMin"),
                       Number(lineTag, "xMax"),
                       Number(lineTag, "yMax"),
                       {}};
      // A line is cut off at the page's end even if its own closing tag is missing.
      const std::size_t lineEnd = std::min(xml.find("</line>", l), pageEnd);
      // The next word is searched for from end, which Between has just moved past the previous
      // "</word>". The words of a line are joined with single spaces.
      for (std::size_t w = xml.find("<word ", l); w < lineEnd; w = xml.find("<word ", end)) {
        if (!line.text.empty()) line.text += ' ';
        line.text += Unescaped(Between(xml, w, "word", &end));
      }
      page.lines.push_back(std::move(line));
    }
    text.pages.push_back(std::move(page));
  }
  return text;
}

}  // namespace fw::testing
