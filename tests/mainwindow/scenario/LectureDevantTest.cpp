// A track of thousands of annotations with nothing kept (the first pass after an opening) has its records read
// on several cores before it is drawn: its pixels are those of the records read one after the other on one
// thread, whatever the kinds, colours, slides and views, with Qt's pool free, reduced to one thread, or every
// one of its threads held (the painting thread then reads them all itself).

#include "mainwindow/scenario/ScenarioFixture.h"

#include "support/OuvriersTenus.h"

#include <QImage>
#include <QThreadPool>


namespace {

using namespace scenariotest;

class LectureDevant : public ScenarioTest {
protected:
    // Annotations of three slides and of the sonogram, of mixed kinds (a picture is drawn black, a drawing and a
    // bordered fill left clear take their border colour), some on a slide that is gone: read afresh.
    static QImage piste()
    {
        dicttest::remettreAZero();
        diapo(1, 0);
        diapo(2, 200);
        diapo(3, 400);
        const fw::Color palette[] = {kRouge, kBleu, kVert, fw::Color::RGB(90, 40, 10)};
        std::uint32_t etat = 2027;
        const auto sous = [&](int n) { return int((etat = etat * 1103515245u + 12345u) >> 16) % n; };
        for (int i = 0; i < 3000; ++i) {
            const int slide = i % 11 == 0 ? 0 : i % 97 == 0 ? 9 : 1 + i % 3;
            const double debut = sous(150) + sous(100) / 100.0;
            dict::Record& r = anno(100 + i, slide, debut, debut + 0.5 + sous(40), palette[sous(4)]);
            if (i % 7 == 0) r.setValue(10, QStringLiteral("image"));
            if (i % 13 == 0) r.setValue(10, QStringLiteral("dessin"));
            if (i % 5 == 0) r.setValue(22, true);
            if (i % 3 == 0) r.setValue(12, palette[sous(4)]);
        }
        return peindre()->image().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(LectureDevant, ATrackReadOnSeveralCoresIsTheOneReadOnOne)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const QImage surUn = piste();
    pool->setMaxThreadCount(threads);
    ASSERT_NE(surUn, QImage(surUn.width(), surUn.height(), QImage::Format_RGB32)) << "the bars are drawn";

    EXPECT_TRUE(piste() == surUn) << "read on several cores";
    {
        const orvtest::OuvriersTenus tenus(true);
        ASSERT_TRUE(tenus.tousTenus());
        EXPECT_TRUE(piste() == surUn) << "every pool thread held";
    }
}

}  // namespace
