// The command line of kurvel-host: what it takes and what it refuses before anything runs.
#include "HostOptions.h"
#include "QtTestPrinters.h"

#include <gtest/gtest.h>

namespace {

std::optional<HostOptions> parse(const char* option, const char* value, QString& error) {
  return parseHostOptions({QStringLiteral("kurvel-host"), QLatin1String(option),
                           QLatin1String(value), QStringLiteral("--script"),
                           QStringLiteral("run.kvs")},
                          error);
}

// A picture too small to show the drawing, or so large that painting it takes minutes and
// gigabytes, is refused with the range in the one line, before any run would try it.
TEST(HostOptions, PictureSizeIsTakenWithinItsRangeOnly) {
  const struct {
    const char* value;
    QSize taken;  // empty: refused
  } cases[] = {{"1200x800", {1200, 800}},      {"16x16", {16, 16}},
               {"16384x16384", {16384, 16384}}, {"0016x16", {16, 16}},
               {"00x00", {}},                   {"15x800", {}},
               {"1200x16385", {}},              {"99999x99999", {}},
               {"1200x", {}},                   {"1200X800", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    QString error;
    const std::optional<HostOptions> options = parse("--png-size", c.value, error);
    if (c.taken.isEmpty()) {
      EXPECT_FALSE(options);
      EXPECT_EQ(error, QStringLiteral("--png-size takes WIDTHxHEIGHT, each 16 to 16384 pixels, "
                                      "like 1200x800"));
    } else {
      ASSERT_TRUE(options) << error.toStdString();
      EXPECT_EQ(options->pngSize, c.taken);
    }
  }
}

}  // namespace
