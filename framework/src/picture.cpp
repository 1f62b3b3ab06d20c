#include "framework/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "picture_internal.h"
#include "seams.h"

namespace fw {

namespace {

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

int filesRead = 0;

}  // namespace

Picture::Picture() : impl_(std::make_unique<Impl>()) {}
Picture::~Picture() = default;

int Picture::Width() const {
  return impl_->pixmap.width();
}
int Picture::Height() const {
  return impl_->pixmap.height();
}

// The build puts the resources folder beside every program in <build>/bin, and the install puts
// it beside the program in <prefix>/bin, so the executable's own folder finds it in both trees.
std::string ResourcesFolder() {
  const QString programFolder = QCoreApplication::instance()
                                    ? QCoreApplication::applicationDirPath()
                                    : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  return QDir(programFolder).filePath(QStringLiteral("resources")).toStdString();
}

Ref<Picture> Picture::OpenFromApp(const std::string& fileName) {
  const std::string folder = FolderOverride().empty() ? ResourcesFolder() : FolderOverride();
  const QString path =
      QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(fileName));
  // Only a regular file is a picture. Anything else in its place (a named pipe, a folder, a
  // device) is a missing picture, and must not hold up the start: opening a named pipe waits for
  // a writer, and a device may never end. So the file is opened without waiting and then looked
  // at, never looked at first and opened after.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status = {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  ++filesRead;
  QImage image;
  // The format is read from the content, not guessed from the name.
  if (!image.load(&file, nullptr) || image.isNull()) return nullptr;
  Ref<Picture> picture = RuntimeNewObject<Picture>();
  picture->impl().pixmap = QPixmap::fromImage(image);
  return picture;
}

namespace internal {

std::string ResourcesFolderOverride() {
  return FolderOverride();
}
void SetResourcesFolderOverride(const std::string& folder) {
  FolderOverride() = folder;
}
int PictureFilesRead() {
  return filesRead;
}

}  // namespace internal
}  // namespace fw
