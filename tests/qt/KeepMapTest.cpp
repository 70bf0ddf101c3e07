// Keeping the map on the Qt backend: the picture of a form, saving it as a
// PNG file through the file dialog, copying it to the clipboard, printing
// it, and the halo round map labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "platform/qt/FormPicture.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtUi.h"
#include "qt/TestApplication.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using test::App;

const Rgb kSea = MakeRgb(20, 60, 200);
const Rgb kYellow = MakeRgb(255, 255, 0);
const Rgb kLightFill = MakeRgb(240, 240, 200);

Rgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// A small main window: a sea surface with a pale land fill, a date label,
// a map label on the pale fill, and a button that is not part of the map.
class KeepMapTest : public ::testing::Test {
 public:
  KeepMapTest() : form("Form1") {
    App();
    form.caption = "Map";
    form.visible = true;
    form.left = 10;
    form.top = 10;
    form.width = 360;
    form.height = 260;
    form.surface.Resize(300, 200);
    form.surface.FillAll(kSea);
    for (int y = 100; y < 200; ++y)
      for (int x = 0; x < 300; ++x) form.surface.SetPixel(x, y, kLightFill);

    Control date;
    date.name = "Datel";
    date.caption = "Oct 1453";
    date.backColor = kYellow;
    date.border = true;
    date.left = 100, date.top = 8, date.width = 100, date.height = 25;
    form.Add(date);
    Control name;
    name.name = "State";
    name.caption = "BYZANTINES";
    name.font = Font{"Times New Roman", 9, true, false};
    name.foreColor = kYellow;
    name.transparent = true;
    name.halo = true;
    name.left = 40, name.top = 140, name.width = 120, name.height = 16;
    form.Add(name);
    Control button;
    button.kind = ControlKind::Button;
    button.name = "StopButton";
    button.caption = "Quit";
    button.left = 240, button.top = 8, button.width = 50, button.height = 22;
    form.Add(button);
    ui.AttachForm(form);
    ui.Refresh();
  }
  ~KeepMapTest() override { ui.DetachForm(form); }

  QtUi ui;
  Form form;
  test::TempDir dir;
};

TEST_F(KeepMapTest, PictureIsWhatTheWindowPaintsWithoutTheWidgets) {
  const QImage picture = FormPicture(form);
  ASSERT_EQ(picture.size(), QSize(300, 200));
  const QImage window = ui.WindowOf(form)->grab().toImage();
  const QPoint origin = ui.WindowOf(form)->Origin();
  const QRect button(240, 8, 50, 22);
  int compared = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      if (button.contains(x, y)) continue;
      ASSERT_EQ(At(picture, x, y), At(window, origin.x() + x, origin.y() + y)) << x << "," << y;
      ++compared;
    }
  EXPECT_GT(compared, 50000);
  EXPECT_EQ(At(picture, 190, 28), kYellow) << "the date label";
  EXPECT_EQ(At(picture, 100, 8), kBlack) << "its border";
  EXPECT_EQ(At(picture, 260, 15), kSea) << "the button is left out";

  Form empty("Empty");
  EXPECT_TRUE(FormPicture(empty).isNull());
}

// The map label: yellow text, outlined in dark on a pale fill; the outline
// stays within a pixel of the label.
TEST_F(KeepMapTest, MapLabelsHaveADarkHaloThatStaysByTheirText) {
  auto dark = [](Rgb c) { return Red(c) < 80 && Green(c) < 80 && Blue(c) < 80; };
  auto count = [&](const QImage& image, const QRect& r, auto&& what) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += what(At(image, x, y));
    return n;
  };
  const QRect label(40, 140, 120, 16);
  const QImage withHalo = FormPicture(form);
  EXPECT_GT(count(withHalo, label, dark), 40);
  EXPECT_GT(count(withHalo, label, [](Rgb c) { return c == kYellow; }), 20) << "the text itself stays yellow";
  // Nothing is drawn more than a pixel outside the label.
  const QRect around = label.adjusted(-4, -4, 4, 4), reach = label.adjusted(-1, -1, 1, 1);
  for (int y = around.top(); y <= around.bottom(); ++y)
    for (int x = around.left(); x <= around.right(); ++x)
      if (!reach.contains(x, y)) {
        EXPECT_EQ(At(withHalo, x, y), kLightFill) << x << "," << y;
      }

  form.Get("State").halo = false;
  EXPECT_EQ(count(FormPicture(form), label, dark), 0) << "yellow on pale has no dark pixel without the halo";

  // Dark text gets a light halo.
  Control& name = form.Get("State");
  name.halo = true;
  name.foreColor = MakeRgb(0, 0, 128);
  name.top = 40;  // over the sea
  const QImage onSea = FormPicture(form);
  EXPECT_GT(count(onSea, QRect(40, 40, 120, 16), [](Rgb c) { return c == kWhite; }), 40);
}

TEST_F(KeepMapTest, FileQuestionOffersTheNameAndTheSizes) {
  QString offered;
  QStringList types;
  const QString chosen = QString::fromStdString(dir.Path()) + "kept";  // no ending: .png is added
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    types = dialog->nameFilters();
    dialog->selectFile(chosen);
    dialog->selectNameFilter(types.value(1));
    QMetaObject::invokeMethod(dialog, "accept");  // as the Save button does
  });
  const auto file = ui.AskPictureFile("temporama-1453.png", {"as on screen (300 x 200)", "twice as large (600 x 400)"});
  EXPECT_EQ(offered, "temporama-1453.png");
  EXPECT_EQ(types, (QStringList{"PNG picture, as on screen (300 x 200) (*.png)",
                                "PNG picture, twice as large (600 x 400) (*.png)"}));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(QString::fromStdString(file->path), chosen + ".png");
  EXPECT_EQ(file->size, 1u);

  // The next question opens in the folder of the last; cancelling answers
  // nothing.
  QString folder;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    folder = dialog->directory().absolutePath();
    dialog->reject();
  });
  EXPECT_FALSE(ui.AskPictureFile("temporama.png", {"as on screen (300 x 200)"}).has_value());
  EXPECT_EQ(folder + "/", QFileInfo(QString::fromStdString(dir.Path())).absoluteFilePath());
}

TEST_F(KeepMapTest, SaveWritesThePictureOrSaysWhyNot) {
  const std::string path = dir.Path() + "temporama-1453.png";
  ASSERT_TRUE(ui.SaveFormImage(form, path));
  QImage saved(QString::fromStdString(path), "png");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), QSize(300, 200));
  EXPECT_EQ(At(saved, 190, 28), kYellow) << "the date label";
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), FormPicture(form));

  QString told;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    told = box->text();
    box->accept();
  });
  EXPECT_FALSE(ui.SaveFormImage(form, dir.Path() + "missing/map.png"));
  EXPECT_TRUE(
      told.startsWith("The map could not be saved to " + QString::fromStdString(dir.Path()) + "missing/map.png: "))
      << told.toStdString();
}

TEST_F(KeepMapTest, SavingFailsCleanlyWithTheReason) {
  QString error;
  const QString nowhere = QString::fromStdString(dir.Path()) + "missing/folder/map.png";
  EXPECT_FALSE(SavePicturePng(FormPicture(form), nowhere, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(nowhere));

  // A failed save does not touch the file that was there.
  const QString existing = QString::fromStdString(dir.Path()) + "old.png";
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
  }
  EXPECT_FALSE(SavePicturePng(QImage(), existing, &error));
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old contents");
}

TEST_F(KeepMapTest, CopyPutsThePictureOnTheClipboard) {
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(ui.CopyFormImage(form));
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), FormPicture(form));
}

// A page in a picture, so that placement can be measured: the map fills the
// width, keeps its shape, and the caption is printed under it.
TEST_F(KeepMapTest, PrintFitsThePictureToThePageWithTheDateUnderIt) {
  QImage page(1000, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  const QImage picture = FormPicture(form);
  ASSERT_TRUE(PrintPicture(page, picture, "Oct 1453"));
  // 300 x 200 scaled to the width: 1000 x 666 at the top.
  EXPECT_EQ(At(page, 190 * 1000 / 300, 28 * 1000 / 300), kYellow) << "the date label, scaled";
  EXPECT_EQ(At(page, 0, 0), kSea);
  EXPECT_EQ(At(page, 999, 664), kLightFill);
  EXPECT_EQ(At(page, 500, 668), kWhite) << "below the picture";
  int captionLeft = 1000, captionRight = -1, captionTop = 1000;
  for (int y = 668; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x)
      if (At(page, x, y) != kWhite) {
        captionLeft = std::min(captionLeft, x);
        captionRight = std::max(captionRight, x);
        captionTop = std::min(captionTop, y);
      }
  ASSERT_GE(captionRight, 0) << "the caption is printed";
  EXPECT_LT(captionTop, 720) << "just under the picture";
  EXPECT_NEAR((captionLeft + captionRight) / 2.0, 500, 4) << "centred";

  // On a page wider than the picture the height is the limit, and the
  // picture is centred across.
  QImage wide(1000, 300, QImage::Format_RGB32);
  wide.fill(Qt::white);
  ASSERT_TRUE(PrintPicture(wide, picture, ""));
  // 450 x 300 from x = 275.
  EXPECT_EQ(At(wide, 274, 150), kWhite);
  EXPECT_EQ(At(wide, 276, 10), kSea);
  EXPECT_EQ(At(wide, 723, 290), kLightFill);
  EXPECT_EQ(At(wide, 725, 150), kWhite);
}

TEST_F(KeepMapTest, PrintToAPdfFileMakesOnePage) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = QString::fromStdString(dir.Path()) + "map.pdf";
  printer.setOutputFileName(pdf);
  printer.setPageOrientation(QPageLayout::Landscape);
  ASSERT_TRUE(PrintPicture(printer, FormPicture(form), "Oct 1453"));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  int pages = 0;
  for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
    pages += bytes.mid(at + 11, 1) != "s";
  EXPECT_EQ(pages, 1);

  // A printer whose file cannot be written.
  QPrinter broken(QPrinter::HighResolution);
  broken.setOutputFormat(QPrinter::PdfFormat);
  broken.setOutputFileName(QString::fromStdString(dir.Path()) + "missing/map.pdf");
  EXPECT_FALSE(PrintPicture(broken, FormPicture(form), "Oct 1453"));
}

TEST_F(KeepMapTest, CancelledPrintDialogPrintsNothing) {
  bool asked = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    asked = true;
    dialog->reject();
  });
  EXPECT_FALSE(ui.PrintFormImage(form, "Oct 1453"));
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace temporama
