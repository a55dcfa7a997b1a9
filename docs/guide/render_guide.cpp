// Renders the quick-start guide (an HTML page with pictures beside it) into a
// PDF file: render_guide <guide.html> <output.pdf>. Runs without a display
// (QT_QPA_PLATFORM=offscreen); the output is replaced only when complete.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: render_guide <guide.html> <output.pdf>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "render_guide: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString html = QString::fromUtf8(source.readAll());

    // Every picture must be there: a page with a missing one is not a guide.
    const QDir folder = QFileInfo(args[1]).absoluteDir();
    const QRegularExpression image(QStringLiteral("<img[^>]*\\ssrc=\"([^\"]+)\""));
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QString picture = folder.absoluteFilePath(it.next().captured(1));
        if (!QFileInfo::exists(picture)) {
            std::fprintf(stderr, "render_guide: the picture %s is missing\n", qPrintable(picture));
            return 1;
        }
    }

    QTextDocument document;
    // Pictures are named relative to the page.
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(args[1]).absolutePath() + QLatin1Char('/')));
    document.setHtml(html);

    // Written to a scratch file in the target's folder, then renamed.
    const QString target = QFileInfo(args[2]).absoluteFilePath();
    const QString scratch = target + QStringLiteral(".part");
    {
        QPdfWriter writer(scratch);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("QuoveraStudio"));
        // At 96 dots per inch the pictures' widths in the page are those of a screen.
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                         QPageLayout::Millimeter));
        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        document.documentLayout()->setPaintDevice(&writer);
        document.setPageSize(page.size());
        QPainter painter(&writer);
        const int pages = document.pageCount();
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                writer.newPage();
            const QRectF shown(0, p * page.height(), page.width(), page.height());
            painter.save();
            painter.translate(0, -shown.top());
            document.drawContents(&painter, shown);
            painter.restore();
        }
    }
    if (QFileInfo(scratch).size() == 0) {
        std::fprintf(stderr, "render_guide: nothing written to %s\n", qPrintable(scratch));
        QFile::remove(scratch);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(scratch, target)) {
        std::fprintf(stderr, "render_guide: cannot write %s\n", qPrintable(target));
        QFile::remove(scratch);
        return 1;
    }
    return 0;
}
