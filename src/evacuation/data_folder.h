#pragma once
// The workstation's own folder of the module: the local copy of who is on
// site and the printed roll calls. By default $XDG_DATA_HOME/visits
// (~/.local/share/visits), or wherever VISITS_DATA_DIR names; code (a test)
// may name another. Made on first use, readable by its owner only: it holds
// visitors' names and documents.
#include <QFileDevice>
#include <QString>

namespace visits::evacuation {

// The folder, made when missing. Throws std::runtime_error when it cannot be made.
QString pastaDados();
// Another folder from now on; empty goes back to the default.
void setPastaDados(const QString &pasta);

// A sub-folder of it, made when missing, owner-only.
QString subpasta(const QString &nome);

// Leaves `caminho` readable by its owner only, with `permissoes`; an
// existing file or folder that others may read is tightened. Throws when
// the permissions cannot be set.
void somenteDono(const QString &caminho, QFileDevice::Permissions permissoes);

} // namespace visits::evacuation
