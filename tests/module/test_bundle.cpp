// The icon bundle inside the real libKurvel.so: registered while the library is loaded.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QSvgRenderer>

#include <dlfcn.h>

namespace {

struct BundleFile {
  const char* path;
  int size;
};

const BundleFile kBundle[] = {
    {"help.png", 20}, {"ok.png", 20}, {"cancel.png", 20},
    {"height_16.png", 16}, {"width_16.png", 16}, {"tracking_16.png", 16},
    {"mtext_bold.png", 16}, {"mtext_italic.png", 16}, {"mtext_underline.png", 16},
    {"Mtext_leftaligned.png", 24}, {"Mtext_center.png", 24}, {"Mtext_rightaligned.png", 24},
    {"Mtext_justified.png", 16},
    {"copy.png", 24}, {"cut.png", 24}, {"paste.png", 24}, {"redo.png", 24}, {"back.png", 24},
    {"dark/align_left.svg", 20}, {"dark/align_center.svg", 20}, {"dark/align_right.svg", 20},
    {"dark/justified.svg", 20}, {"dark/bold.svg", 20}, {"dark/italic.svg", 20},
    {"dark/underline.svg", 20}, {"dark/height.svg", 20}, {"dark/width.svg", 20},
    {"dark/letter_space.svg", 20},
};

QString resourcePath(const BundleFile& file) {
  return QStringLiteral(":/images/_resources/") + QLatin1String(file.path);
}

class IconBundle : public ::testing::Test {
protected:
  void SetUp() override {
    m_handle = dlopen(KURVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_handle, nullptr) << dlerror();
  }
  void TearDown() override { dlclose(m_handle); }
  int call(const char* mangled) {
    auto function = reinterpret_cast<int (*)()>(dlsym(m_handle, mangled));
    EXPECT_NE(function, nullptr) << mangled;
    return function ? function() : 0;
  }
  void* m_handle = nullptr;
};

TEST_F(IconBundle, isRegisteredAsSoonAsTheLibraryIsLoaded) {
  QImage ok(":/images/_resources/ok.png");
  EXPECT_EQ(ok.size(), QSize(20, 20));
  QSvgRenderer bold(QStringLiteral(":/images/_resources/dark/bold.svg"));
  ASSERT_TRUE(bold.isValid());
  EXPECT_EQ(bold.viewBoxF(), QRectF(0, 0, 20, 20));
}

TEST_F(IconBundle, everyFileResolvesWithItsSizeAndFormat) {
  for (const BundleFile& file : kBundle) {
    SCOPED_TRACE(file.path);
    QImageReader reader(resourcePath(file));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(file.size, file.size));
    if (QByteArray(file.path).endsWith(".png")) {
      EXPECT_TRUE(image.hasAlphaChannel());
    }
  }
}

TEST_F(IconBundle, cleanupAndInitDropAndRestoreTheWholeBundle) {
  EXPECT_EQ(call("_Z27qCleanupResources_resourcesv"), 1);
  for (const BundleFile& file : kBundle)
    EXPECT_FALSE(QFile::exists(resourcePath(file))) << file.path;
  EXPECT_EQ(call("_Z27qCleanupResources_resourcesv"), 1);  // nothing left to drop: still 1

  EXPECT_EQ(call("_Z24qInitResources_resourcesv"), 1);
  for (const BundleFile& file : kBundle)
    EXPECT_TRUE(QFile::exists(resourcePath(file))) << file.path;
}

TEST(IconBundleLifetime, isUnregisteredWhenTheLibraryIsUnloaded) {
  void* handle = dlopen(KURVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(QFile::exists(":/images/_resources/ok.png"));
  dlclose(handle);
  EXPECT_FALSE(QFile::exists(":/images/_resources/ok.png"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
