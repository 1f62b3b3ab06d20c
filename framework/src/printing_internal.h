// A print job's state (printing.cpp), for the styled-text printer that lays text out on its device
// and draws on its pages (styled_text_printer.cpp). Not part of the public API.
#pragma once

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QPrinter>
#include <QString>
#include <QTextDocument>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "framework/printing.h"
#include "seams.h"

namespace fw {

namespace internal {

// One laid-out line: where it stands, in device pixels from the top of the document, and which
// line of which paragraph it is.
struct LineSpan {
  double top, bottom;
  int block, line;
};

// A styled text laid out on the printer, shared by its printer and the pages it was drawn on.
struct LaidOutText {
  std::unique_ptr<QTextDocument> doc;
  std::vector<LineSpan> lines;
};

// Lines first..end of a text, drawn at origin (device pixels) on one page.
struct Drawing {
  std::shared_ptr<const LaidOutText> text;
  std::size_t first, end;
  QPointF origin;
};

}  // namespace internal

struct Graphics::Impl {
  // The job as the print dialog left it: a printer, or a PDF file.
  std::unique_ptr<QPrinter> printer;
  // A PDF file is written by a device of the framework's own, into a file it opens itself: Qt's
  // PDF printer drops its file's write errors, and a full disk would leave a broken file unsaid.
  std::unique_ptr<QFile> file;
  std::unique_ptr<QPdfWriter> pdf;
  QPagedPaintDevice* device = nullptr;  // where the pages go; nil for a page of no job
  QString name;                         // the job's, as the user knows it
  // In device pixels at real size, origin at the top left of the printable area; scaled by
  // scale, the page fits that area.
  QPainter painter;
  double pixelsPerPointX = 1, pixelsPerPointY = 1;
  QPointF sheetOrigin;  // the painter's origin on the sheet, in points
  double scale = 1;

  // What the dialog leaves to the program: the pages chosen (numbered from 1), their order, and
  // the copies when the printer makes none itself.
  std::int64_t firstPage = 1, lastPage = std::numeric_limits<std::int64_t>::max();
  bool lastPageFirst = false;
  int copies = 1;
  bool collate = true;
  // The chosen pages begun so far, each with what was drawn on it. They go to the printer when the
  // job ends: the order and the copies are only known to be right once every page is there.
  std::vector<std::vector<internal::Drawing>> pages;

  std::shared_ptr<internal::PrintJobCounts> counts = std::make_shared<internal::PrintJobCounts>();

  bool Chosen(std::int64_t page) const { return page >= firstPage && page <= lastPage; }
  // Starts the job on the printer the dialog left; why it could not, or "".
  QString Begin();
  // Puts out the pages and ends the job while the device still exists; why it failed, or "".
  QString End();
  // Why the job has failed so far, in the device's own word; "" while it has not.
  QString DeviceFailure() const;
  // False when the printer could not start a page.
  bool PutOutPages();
  void Draw(const internal::Drawing& drawing);
};

}  // namespace fw
