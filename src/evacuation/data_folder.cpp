/*
 * Decides where the module keeps its files on this workstation, makes the folders and restricts
 * them to their owner. The choice is worked out anew on each call: a folder set by code comes
 * first, then the environment variable, then the default.
 */
#include "evacuation/data_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

namespace visits::evacuation {

namespace {

QString &escolhida()
{
    static QString pasta;
    return pasta;
}

QString criada(const QString &caminho)
{
    if (!QDir().mkpath(caminho))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1").arg(caminho).toStdString());
    // mkpath also succeeds for a folder that already exists, so its permissions are put right on
    // each call too.
    somenteDono(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return caminho;
}

} // namespace

void somenteDono(const QString &caminho, QFileDevice::Permissions permissoes)
{
    // Qt reports the current user's bits besides the owner's, group's and others'.
    const QFileDevice::Permissions doUsuario = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // Without the mask, the extra user bits would keep a folder that already has the right mode
    // from comparing equal.
    if ((QFile::permissions(caminho) & ~doUsuario) == permissoes)
        return;
    if (!QFile::setPermissions(caminho, permissoes))
        throw std::runtime_error(
            QStringLiteral("Não foi possível restringir ao dono o acesso a %1").arg(caminho).toStdString());
}

QString pastaDados()
{
    QString pasta = escolhida();
    if (pasta.isEmpty())
        pasta = qEnvironmentVariable("VISITS_DATA_DIR");
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/visits");
    return criada(QDir::cleanPath(pasta));
}

void setPastaDados(const QString &pasta) { escolhida() = pasta; }

QString subpasta(const QString &nome) { return criada(pastaDados() + QLatin1Char('/') + nome); }

} // namespace visits::evacuation
