#pragma once
// The national NF-e schema package that the program carries (resources/Schemas/NFe), read by tests:
// the codes a field of the layout accepts, and the validation of a whole document.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bvtest {

// The package's folder in the source tree.
QString PastaEsquemasNFe();

// The enumerated codes of a field of the NF-e layout, in the package's order. `caminho` names the field by
// element names, each one found below the one before it ("ide/tpImp", "ICMS00/CST", "detPag/indPag",
// "IBSCBS/gIBSCBSMono/gMonoPadrao/qBCMono"); a single name is the first element of that name in the layout,
// and a named simple type ("Torig") is accepted too. A type derived from another named type takes its
// base's codes when it lists none of its own. Throws std::runtime_error when the path does not lead to a
// field or the package cannot be read.
QStringList CodigosDoPacote(const QString& caminho);

// The child element names of a group of the layout, in the package's order (the same path rules).
QStringList FilhosDoPacote(const QString& caminho);

// The errors of validating an XML text against nfe_v4.00.xsd; empty when the document is valid. Throws
// std::runtime_error when the schema cannot be loaded.
QStringList ValidarContraPacoteNFe(const QByteArray& xml);

} // namespace bvtest
