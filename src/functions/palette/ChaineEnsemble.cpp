#include "functions/palette/ChaineEnsemble.h"

#include "functions/EnsembleHauteurs.h"

#include "framework/db/Database.h"

namespace palette {

QString texteCrochets(const std::vector<int>& v)
{
    QString t = QStringLiteral("[");
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) t += QLatin1Char(',');
        t += QString::number(v[i]);
    }
    return t + QLatin1Char(']');
}

QString texteStructure(const std::vector<int>& h)
{
    QString t = QStringLiteral("(");
    for (std::size_t i = 0; i < h.size(); ++i) {
        if (i) t += QLatin1Char(',');
        t += QString::number(i + 1 < h.size() ? h[i + 1] - h[i] : h.front() + 12 - h.back());
    }
    return t + QLatin1Char(')');
}

ResultatEnsemble calculNormalForm(const std::vector<int>& hauteurs, fw::Database* forte, const ResultatEnsemble& avant)
{
    ResultatEnsemble r;
    r.hauteurs = hauteurs;
    if (hauteurs.empty()) {
        // The forms keep what the last choice gave them; only the shown texts go.
        r.normalForm = avant.normalForm;
        r.normalFormInvert = avant.normalFormInvert;
        r.primForm = avant.primForm;
        return r;
    }
    if (hauteurs.size() == 1) {
        r.normalForm = hauteurs;
        r.normalFormInvert = avant.normalFormInvert;
        r.primForm = avant.primForm;
        r.ECH = texteCrochets(hauteurs);
        return r;
    }
    r.normalForm = fonctions::formeNormale(hauteurs);
    r.normalFormInvert = fonctions::formeNormaleInversion(hauteurs);
    r.primForm = fonctions::formePremiere(hauteurs);
    r.ECH = texteCrochets(r.normalForm);
    r.PFORM = fonctions::textePrimeForm(r.primForm);
    r.SI = texteStructure(hauteurs);
    if (forte && forte->IsConnected()) {
        const QString cle = r.PFORM.mid(1, r.PFORM.size() - 2);
        auto rs = forte->Prepare(QStringLiteral("select name,icVector,zMate from forte where primeForm=?"))->SQLSelect(cle);
        if (rs && !rs->EOF_()) {
            r.forteName = rs->IdxField(1).StringValue();
            r.VI = QLatin1Char('(') + rs->IdxField(2).StringValue() + QLatin1Char(')');
            r.forteZmate = rs->IdxField(3).StringValue();
        }
    }
    return r;
}

}  // namespace palette
