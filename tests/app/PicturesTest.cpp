// The pictures drawn in code: every name the program uses, at its size, on a transparent ground,
// and the three USB pictures told apart by their badges.
#include "DialogTestSupport.h"
#include "Pictures.h"

#include <QImage>

using namespace parmix;

namespace {

// Pixels of a colour family: green (the OK badge) or red (the failure badge), fully opaque.
int CountPixels(const QImage& image, bool green)
{
  // Only fully opaque pixels count, so the blended edges of a badge are ignored. Green needs the
  // green channel above red by more than 60 and above blue by more than 40; red needs the red
  // channel above both others by more than 90. For example, (100, 180, 100) counts as green, and
  // (200, 40, 40) counts as red.
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() < 255)
        continue;
      if (green ? (c.green() > c.red() + 60 && c.green() > c.blue() + 40)
                : (c.red() > c.green() + 90 && c.red() > c.blue() + 90))
        ++count;
    }
  return count;
}

// Counts pixels with alpha above 200, so strongly drawn edge pixels count as well.
int OpaquePixels(const QImage& image)
{
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y).alpha() > 200 ? 1 : 0;
  return count;
}

} // namespace

TEST(Pictures, EveryResourceTheProgramNamesIsDrawnAtItsSize)
{
  const std::vector<std::pair<QString, QSize>> expected{
      {"IDI_KORVATH", {48, 48}},     {"IDB_KV73000_64", {64, 64}}, {"IDB_ABOUT", {128, 128}},
      {"IDB_USB", {90, 90}},         {"IDB_OKUSB", {90, 90}},      {"IDB_NOUSB", {90, 90}},
      {"IDB_SAVE_BIG", {64, 64}},    {"IDB_SAVEDEV_BIG", {64, 64}}, {"IDB_INFO_BIG", {64, 64}},
      {"IDB_KORVATH", {300, 64}},
  };
  QStringList names;
  for (const auto& [name, size] : expected) {
    names << name;
    const QPixmap picture = Picture(name);
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    EXPECT_EQ(picture.size(), size) << name.toStdString();
    EXPECT_EQ(PictureSize(name), size) << name.toStdString();
    const QImage image = picture.toImage();
    EXPECT_TRUE(image.hasAlphaChannel()) << name.toStdString();
    // The bottom-left pixel must be fully transparent, which shows the picture has a transparent
    // ground.
    EXPECT_EQ(image.pixelColor(0, image.height() - 1).alpha(), 0) << name.toStdString() << ": corner not transparent";
    // More than a sixth of the area must be drawn: for 90 x 90 that is more than 8100 / 6 = 1350
    // pixels.
    EXPECT_GT(OpaquePixels(image), image.width() * image.height() / 6) << name.toStdString() << ": nearly empty";
    parmix::testing::SavePicture(picture, "picture-" + name);
  }
  // A newly added picture name fails here until it is also added to the expected list, in the same
  // position.
  EXPECT_EQ(PictureNames(), names);
}

TEST(Pictures, UnknownNamesGiveNothing)
{
  EXPECT_TRUE(Picture("IDB_NO_SUCH").isNull());
  EXPECT_FALSE(PictureSize("IDB_NO_SUCH").isValid());
  // A scale of 0.0 yields a null pixmap, the same as an unknown name.
  EXPECT_TRUE(Picture("IDB_USB", 0.0).isNull());
}

TEST(Pictures, TheUsbPicturesDifferByTheirBadges)
{
  const QImage plain = Picture("IDB_USB").toImage();
  const QImage ok = Picture("IDB_OKUSB").toImage();
  const QImage broken = Picture("IDB_NOUSB").toImage();
  EXPECT_NE(plain, ok);
  EXPECT_NE(plain, broken);
  // A margin of 200 pixels means the badge has to add a clearly visible patch of colour, not a few
  // stray pixels.
  EXPECT_GT(CountPixels(ok, true), CountPixels(plain, true) + 200);
  EXPECT_GT(CountPixels(broken, false), CountPixels(plain, false) + 200);
  // The broken picture must have fewer green pixels than the plain one.
  EXPECT_LT(CountPixels(broken, true), CountPixels(plain, true)); // and its status lamp is off
}

TEST(Pictures, HighResolutionAndFittedVersions)
{
  // At scale 4 the pixmap holds 300 x 64 times 4 = 1200 x 256 device pixels, with a device pixel
  // ratio of 4.
  const QPixmap sharp = Picture("IDB_KORVATH", 4.0);
  EXPECT_EQ(sharp.size(), QSize(1200, 256));
  EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 4.0);
  const QPixmap fitted = Picture("IDB_KORVATH", QSize(150, 60));
  EXPECT_EQ(fitted.size(), QSize(150, 60));
  EXPECT_DOUBLE_EQ(fitted.devicePixelRatio(), 1.0);
  // Fitting 300 x 64 into 150 x 60 keeps the aspect ratio: width 150 gives height 32, centred at
  // (60 - 32) / 2 = 14, so row 2 is in the empty band.
  EXPECT_EQ(fitted.toImage().pixelColor(75, 2).alpha(), 0); // 150 x 32 centred: the top stays clear
}

TEST(Pictures, TheProgramIconComesInTheUsualSizes)
{
  const QIcon icon = AppIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 24, 32, 48, 64, 256})
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  // The 48-pixel icon must be the very same picture as IDI_KORVATH.
  EXPECT_EQ(icon.pixmap(48).toImage(), Picture("IDI_KORVATH").toImage());
}
