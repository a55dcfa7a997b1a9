// Draws the three small icons of the palette editor (add, delete, colour) and
// writes them into resources/icons/. Run once when the icons change:
//   g++ -std=c++20 -fPIC make_palette_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_palette_icons
//   QT_QPA_PLATFORM=offscreen ./make_palette_icons ../../resources/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The fill is needed because a new QImage holds uninitialised pixels; without it, whatever lies
// outside the drawn disc would be noise instead of transparent.
QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Every measure is a fraction of the size, so the drawing scales. At 32 pixels the disc is inset
// by 1.92 and its outline is 1.92 wide, centred on the edge, which leaves about 0.96 pixel free at
// the border.
QImage addIcon(int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(30, 110, 40), s * 0.06));
    p.setBrush(QColor(70, 170, 80));
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    // The round caps add half the pen width to each end, so the bars reach from 0.18 to 0.82 of
    // the size and stay inside the disc.
    p.setPen(QPen(Qt::white, s * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.26), QPointF(s * 0.5, s * 0.74));
    p.drawLine(QPointF(s * 0.26, s * 0.5), QPointF(s * 0.74, s * 0.5));
    return image;
}

QImage deleteIcon(int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(140, 20, 20), s * 0.06));
    p.setBrush(QColor(210, 50, 45));
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    p.setPen(QPen(Qt::white, s * 0.15, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
    p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    return image;
}

// A colour wheel of six sectors on white (the JPEG has no transparency).
QImage colorIcon(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QRectF disc(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    const QColor colours[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(colours[i]);
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock: sector
        // 2 starts at 1920 (120 degrees) and spans 960 (60 degrees).
        p.drawPie(disc, i * 60 * 16, 60 * 16);
    }
    p.setPen(QPen(QColor(60, 60, 60), s * 0.04));
    // Without this the last sector's magenta brush would fill the whole disc and cover the wheel.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc);
    return image;
}

// A quality of -1 leaves the choice to Qt's default for the format. A failure is reported here, so
// callers need only pass on the result.
bool save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The folder must already exist, since saving an image does not create it.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = save(addIcon(32), out.filePath("add_icon.ico"), "ico");
    // The call stands left of && so that this icon is still written after an earlier failure.
    ok = save(deleteIcon(32), out.filePath("delete_icon.ico"), "ico") && ok;
    ok = save(colorIcon(32), out.filePath("color-icon2.jpg"), "jpg", 95) && ok;
    return ok ? 0 : 1;
}
