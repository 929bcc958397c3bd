/*
 * Finds municipalities by code, or by name within a state, in a table read from a file or, failing
 * that, from the program's resources. Each search first passes through Carrega, which reads the
 * table once and again only when the path from CaminhoCache changes. The free functions at the end
 * share one static TKitIBGE, so the folder passed by one call replaces the folder of the call
 * before.
 */
#include "fiscal/nfe/signing/KitIBGE.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/BrFormat.h"
#include "platform/xml/KitExceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kit {

namespace {

QString Normaliza(const QString& s)
{
  return bv::RemoveAccents(s.trimmed()).toUpper();
}

// Replaces out only after the file was opened and read, so a failed open leaves the caller's table
// as it was. Lines with fewer than three fields or a non-numeric code are skipped.
bool LeTabela(const QString& arquivo, std::vector<TKitIBGECidade>& out)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  std::vector<TKitIBGECidade> r;
  for (const QByteArray& bruta : f.readAll().split('\n')) {
    const QString linha = QString::fromUtf8(bruta).trimmed();
    if (linha.isEmpty() || linha.startsWith(u'#')) continue;
    const QStringList c = linha.split(u';');
    if (c.size() < 3) continue;
    bool ok = false;
    const int codigo = c.at(0).trimmed().toInt(&ok);
    if (!ok) continue;
    r.push_back({codigo, c.at(1).trimmed().toUpper(), c.at(2).trimmed()});
  }
  out = std::move(r);
  return true;
}

} // namespace

void TKitIBGE::SetPasta(const QString& APasta)
{
  pasta_ = APasta;
}

QString TKitIBGE::CaminhoCache() const
{
  const QString pasta = pasta_.isEmpty() ? QCoreApplication::applicationDirPath() : pasta_;
  return QDir(pasta).filePath(CacheArquivo.isEmpty() ? QStringLiteral("KitIBGE.txt") : CacheArquivo);
}

void TKitIBGE::Carrega()
{
  const QString arquivo = CaminhoCache();
  if (lido_ && carregado_ == arquivo) return;
  if (!QFile::exists(arquivo) || !LeTabela(arquivo, cidades_)) {
    if (!LeTabela(QStringLiteral(":/ibge/KitIBGE.txt"), cidades_))
      throw EKitDFeException(QStringLiteral("Tabela de municípios não encontrada"));
  }
  // The path is recorded even when the embedded table was used, so a file created there later is
  // not picked up while the path stays the same.
  carregado_ = arquivo;
  lido_ = true;
}

const std::vector<TKitIBGECidade>& TKitIBGE::Cidades()
{
  Carrega();
  return cidades_;
}

std::vector<TKitIBGECidade> TKitIBGE::BuscarPorCodigo(int ACodigo)
{
  Carrega();
  std::vector<TKitIBGECidade> r;
  for (const TKitIBGECidade& c : cidades_)
    if (c.CodMunicipio == ACodigo) r.push_back(c);
  return r;
}

std::vector<TKitIBGECidade> TKitIBGE::BuscarPorNome(const QString& ANome, const QString& AUF)
{
  const QString nome = Normaliza(ANome);
  // An empty name must stop here: every name starts with an empty text, so the whole state would
  // match.
  if (nome.isEmpty()) throw EKitDFeException(QStringLiteral("Nome do Município deve ser informado"));
  const QString uf = AUF.trimmed().toUpper();
  if (!ValidarUF(uf)) throw EKitDFeException(QStringLiteral("UF %1 não encontrada").arg(AUF));
  Carrega();
  std::vector<TKitIBGECidade> iguais, comecam;
  for (const TKitIBGECidade& c : cidades_) {
    if (c.UF != uf) continue;
    const QString n = Normaliza(c.Municipio);
    if (n == nome)
      iguais.push_back(c);
    else if (n.startsWith(nome))
      comecam.push_back(c);
  }
  return iguais.empty() ? comecam : iguais;
}

TKitIBGE& ObterInstanciaIBGE(const QString& AFolder)
{
  static TKitIBGE ibge;
  ibge.SetPasta(AFolder);
  return ibge;
}

QString ObterNomeMunicipio(int ACodigo, QString& AUF, const QString& AFolder, bool ARaise)
{
  AUF.clear();
  // The first two digits of a municipality code are its state: 3550308 gives 35. An unknown state
  // ends here, before the table is loaded.
  if (!ValidarCodigoUF(QString::number(ACodigo).left(2).toInt())) return {};
  try {
    const std::vector<TKitIBGECidade> r = ObterInstanciaIBGE(AFolder).BuscarPorCodigo(ACodigo);
    if (r.empty()) return {};
    AUF = r.front().UF;
    return r.front().Municipio;
  } catch (const std::exception& e) {
    if (ARaise) {
      const auto* b = dynamic_cast<const bv::Exception*>(&e);
      throw EKitDFeException(b ? b->Message() : QString::fromLocal8Bit(e.what()));
    }
    return {};
  }
}

int ObterCodigoMunicipio(const QString& AName, const QString& AUF, const QString& AFolder)
{
  const std::vector<TKitIBGECidade> r = ObterInstanciaIBGE(AFolder).BuscarPorNome(AName, AUF);
  // A prefix search can give several matches; the first in table order wins, and 0 means none.
  return r.empty() ? 0 : r.front().CodMunicipio;
}

} // namespace kit
