#include "support/Enfants.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

#include <unistd.h>

namespace orvtest {

namespace {

constexpr const char* kVariable = "ORVTEST_ENFANT";

std::map<QByteArray, CorpsEnfant>& enfants()
{
    static std::map<QByteArray, CorpsEnfant> m;
    return m;
}

}  // namespace

int inscrireEnfant(const char* nom, CorpsEnfant corps)
{
    enfants()[QByteArray(nom)] = corps;
    return 0;
}

std::optional<int> executerEnfantDemande()
{
    if (!qEnvironmentVariableIsSet(kVariable)) return std::nullopt;
    const QByteArray nom = qgetenv(kVariable);
    const auto it = enfants().find(nom);
    if (it == enfants().end()) {
        std::fprintf(stderr, "no child named %s in this test program\n", nom.constData());
        return 127;
    }
    return it->second();
}

FinEnfant lancerEnfant(const char* nom, const std::map<QString, QString>& environnement,
                       std::chrono::milliseconds attente, Droits droits)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariable), QString::fromLatin1(nom));
    for (const auto& [k, v] : environnement) env.insert(k, v);
    p.setProcessEnvironment(env);
    if (droits == Droits::DUnUtilisateur && ::geteuid() == 0)
        p.start(QStringLiteral("setpriv"), {QStringLiteral("--bounding-set"),
                                            QStringLiteral("-dac_override,-dac_read_search,-fowner"),
                                            QStringLiteral("--"), QCoreApplication::applicationFilePath()});
    else
        p.start(QCoreApplication::applicationFilePath(), {});
    FinEnfant fin;
    if (!p.waitForStarted(int(attente.count()))) return fin;
    fin.fini = p.waitForFinished(int(attente.count()));
    if (!fin.fini) {
        p.kill();
        p.waitForFinished();
    }
    fin.crash = p.exitStatus() == QProcess::CrashExit;
    fin.code = fin.crash ? -1 : p.exitCode();
    fin.sortie = p.readAllStandardOutput();
    fin.erreurs = p.readAllStandardError();
    return fin;
}

}  // namespace orvtest
