#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

#include "framework/controls.h"
#include "framework/printing.h"
#include "printing_internal.h"
#include "text_area.h"

namespace fw {

using internal::LaidOutText;
using internal::LineSpan;

namespace {

// Text fields size their fonts in the design's units, which were points on the screen the
// design was made for; on paper a pixel-sized font would be measured in printer pixels and come
// out minute. Give such fonts the same number of points.
void MakeFontsPointSized(QTextDocument& doc) {
  QFont font = doc.defaultFont();
  if (font.pixelSize() > 0) {
    font.setPointSizeF(font.pixelSize());
    doc.setDefaultFont(font);
  }
  auto pointSized = [](QTextCharFormat format) {
    format.setFontPointSize(format.intProperty(QTextFormat::FontPixelSize));
    format.clearProperty(QTextFormat::FontPixelSize);
    return format;
  };
  QTextCursor cursor(&doc);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.charFormat().hasProperty(QTextFormat::FontPixelSize)) {
      cursor.setPosition(block.position());
      cursor.setBlockCharFormat(pointSized(block.charFormat()));
    }
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().hasProperty(QTextFormat::FontPixelSize)) continue;
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(pointSized(fragment.charFormat()));
    }
  }
}

}  // namespace

struct StyledTextPrinter::Impl {
  Ref<Graphics> page;  // kept alive: the text is measured on its device
  // Laid out on a clone, so the field on screen is never reflowed.
  std::shared_ptr<LaidOutText> text = std::make_shared<LaidOutText>();
  std::size_t next = 0;  // the first line not drawn yet
  std::int64_t blocksDrawn = 0;
};

StyledTextPrinter::StyledTextPrinter() : impl_(std::make_unique<Impl>()) {}
StyledTextPrinter::~StyledTextPrinter() = default;

namespace {

// The field's styled text laid out width device pixels wide on the device, line by line.
void LayOut(const TextArea& field, QPaintDevice& device, double width, LaidOutText& text) {
  QTextDocument* document = internal::DocumentOf(field);
  if (document == nullptr)
    throw NilObjectException("only a multi-line field on a live window has a styled text to print");
  text.doc.reset(document->clone());
  MakeFontsPointSized(*text.doc);
  text.doc->setDocumentMargin(0);
  text.doc->documentLayout()->setPaintDevice(&device);
  text.doc->setTextWidth(width);

  if (text.doc->isEmpty()) return;
  text.doc->documentLayout()->documentSize();  // lays out the whole text
  for (QTextBlock block = text.doc->begin(); block.isValid(); block = block.next()) {
    if (!block.isVisible()) continue;
    const QTextLayout* lines = block.layout();
    const double blockTop = lines->position().y();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      text.lines.push_back(
          {blockTop + line.y(), blockTop + line.y() + line.height(), block.blockNumber(), i});
    }
  }
}

// The end of the block that starts at line first and is height device pixels high: the lines
// that fit whole.
std::size_t BlockEnd(const std::vector<LineSpan>& lines, std::size_t first, double height) {
  // A little slack, so that rounding never pushes a line that fits onto the next page.
  const double limit = lines[first].top + height + 1e-6;
  std::size_t end = first;
  while (end < lines.size() && lines[end].bottom <= limit) ++end;
  // A line taller than the block still goes out whole, or the text would never be drawn.
  return end == first ? first + 1 : end;
}

}  // namespace

Ref<StyledTextPrinter> TextArea::StyledTextPrinter(const Ref<Graphics>& page, double width) {
  if (!page) throw NilObjectException("styled-text printer without a page");
  Graphics::Impl& g = page->impl();
  if (!g.device) throw RuntimeException("the page belongs to no print job");
  if (!(width > 0)) throw RuntimeException("a styled-text printer needs a positive width");

  Ref<fw::StyledTextPrinter> printer = RuntimeNewObject<fw::StyledTextPrinter>();
  fw::StyledTextPrinter::Impl& p = printer->impl();
  p.page = page;
  LayOut(*this, *g.device, width * g.pixelsPerPointX, *p.text);
  return printer;
}

std::int64_t TextArea::StyledTextBlockCount(double width, double height) {
  if (!(width > 0) || !(height > 0))
    throw RuntimeException("a styled-text block needs a positive width and height");
  // Laid out as on the printer the print dialog starts with.
  QPrinter device(QPrinter::HighResolution);
  LaidOutText text;
  LayOut(*this, device, width * device.logicalDpiX() / 72.0, text);
  const double blockHeight = height * device.logicalDpiY() / 72.0;
  std::int64_t blocks = 0;
  for (std::size_t next = 0; next < text.lines.size();
       next = BlockEnd(text.lines, next, blockHeight))
    ++blocks;
  return blocks;
}

void StyledTextPrinter::DrawBlock(double x, double y, double height) {
  Impl& p = *impl_;
  ++p.blocksDrawn;
  Graphics::Impl& g = p.page->impl();
  ++g.counts->blocksDrawn;
  const std::vector<LineSpan>& lines = p.text->lines;
  if (p.next >= lines.size()) return;

  const double top = lines[p.next].top;
  const std::size_t end = BlockEnd(lines, p.next, height * g.pixelsPerPointY);
  const std::size_t first = p.next;
  p.next = end;
  // A page outside the chosen range takes its lines and shows nothing.
  if (!g.Chosen(g.counts->pagesStarted)) return;

  // Only whole lines, and none that would reach below the page.
  const QPointF origin(x * g.pixelsPerPointX, y * g.pixelsPerPointY - top);
  const double pageBottom = kPageHeight * g.pixelsPerPointY + 1e-6;
  std::size_t drawnEnd = first;
  while (drawnEnd < end && origin.y() + lines[drawnEnd].bottom <= pageBottom) ++drawnEnd;
  if (drawnEnd > first) g.pages.back().push_back({p.text, first, drawnEnd, origin});

  const double drawnBottom = drawnEnd > first ? lines[drawnEnd - 1].bottom : top;
  g.counts->blocks.push_back({g.sheetOrigin.x() + g.scale * x, g.sheetOrigin.y() + g.scale * y,
                              g.scale * p.text->doc->textWidth() / g.pixelsPerPointX,
                              g.scale * (drawnBottom - top) / g.pixelsPerPointY});
}

bool StyledTextPrinter::Eof() const {
  return impl_->next >= impl_->text->lines.size();
}

std::int64_t StyledTextPrinter::BlocksDrawn() const {
  return impl_->blocksDrawn;
}

}  // namespace fw
