// The folder import benchmark's reference: a bare Qt program that loads each picture named after the output
// folder, scales it to fit 1448 by 1448 and saves it there as PNG, one after the other.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const QDir sortie(args[1]);
    for (int i = 2; i < args.size(); ++i) {
        const QImage image(args[i]);
        if (image.isNull()) return 1;
        const QImage reduite = image.width() > 1448 || image.height() > 1448
                                   ? image.scaled(1448, 1448, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   : image;
        if (!reduite.save(sortie.filePath(QString::number(i - 1) + QStringLiteral(".png")), "PNG")) return 1;
    }
    return 0;
}
