/*
 * Maps the PIX settings row to its table and locates the certificate files it names on disk. The
 * stored fields hold bare file names; the path methods each pass one of them to NaPasta, which
 * joins it to the folder or raises. CarregaCertificadoPix builds on that path to bring the PFX
 * content into CertificadoBase64, so the row must be filled before it is called.
 */
#include "entities/config/DTO.ConfiguracaoPix.h"

#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace bv;
using T = TConfiguracaoPix;

const EntityMeta& TConfiguracaoPix::Meta()
{
  // Built on the first call and kept for the life of the program; later calls return the same
  // reference.
  static const EntityMeta& m = entity<T>("DTO.ConfiguracaoPix.TConfiguracaoPix")
                                   .tabela("configuracaopix", "configuracaopixes", "")
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Codconfiguracaopix), PKPg)
                                   .prop(BV_MEMBRO(Ativo))
                                   .prop(BV_MEMBRO(Psp), formatField(150, 0))
                                   .prop(BV_MEMBRO(Expiracaocobranca))
                                   .prop(BV_MEMBRO(Timeout))
                                   .prop(BV_MEMBRO(Arqcertificado), formatField(1000, 0))
                                   .prop(BV_MEMBRO(Arqchaveprivada), formatField(1000, 0))
                                   .prop(BV_MEMBRO(Certificadocsr), formatField(1000, 0))
                                   .prop(BV_MEMBRO(Arqpfx), formatField(1000, 0))
                                   .prop(BV_MEMBRO(Senhapfx), Segredo, formatField(30, 0))
                                   .prop(BV_MEMBRO(Chavepix), formatField(150, 0))
                                   .prop(BV_MEMBRO(Clientid), formatField(150, 0))
                                   .prop(BV_MEMBRO(Clientsecret), Segredo, formatField(150, 0))
                                   .prop(BV_MEMBRO(Consumerkey), formatField(150, 0))
                                   .prop(BV_MEMBRO(Consumersecret), Segredo, formatField(150, 0))
                                   .prop(BV_MEMBRO(Developerapplicationkey), Segredo, formatField(150, 0))
                                   .prop(BV_MEMBRO(CertificadoBase64), IgnorePg | IgnoreMy | Segredo)
                                   .prop(BV_MEMBRO(AccessToken), IgnoreMy | Segredo)
                                   .build();
  return m;
}

namespace {

QString NaPasta(const QString& pasta, const QString& nome)
{
  // No name: the folder alone.
  if (nome.isEmpty()) return QDir(pasta).path() + u'/';
  // Both separators and the colon are refused on every platform, so "sub/a.pfx", "..\a.pfx" and
  // "C:a.pfx" all raise, while "loja.pfx" passes.
  const bool simples = nome != u"." && nome != u".." && !nome.contains(u'/') &&
                       !nome.contains(u'\\') && !nome.contains(u':') && !nome.contains(QChar(0));
  if (!simples)
    throw Exception("Nome de arquivo de certificado PIX inválido: \"" + nome +
                    "\" (informe só o nome do arquivo, que fica na pasta CertificadosPix)");
  return QDir(pasta).filePath(nome);
}

} // namespace

QString TConfiguracaoPix::PastaCertificados()
{
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CertificadosPix"));
}

QString TConfiguracaoPix::CaminhoPFX(const QString& pasta) const
{
  return NaPasta(pasta, Arqpfx);
}

QString TConfiguracaoPix::CaminhoChavePrivada(const QString& pasta) const
{
  return NaPasta(pasta, Arqchaveprivada);
}

QString TConfiguracaoPix::CaminhoCertificado_Pem_Cer(const QString& pasta) const
{
  return NaPasta(pasta, Arqcertificado);
}

void TConfiguracaoPix::CarregaCertificadoPix(const QString& pasta)
{
  // Cleared before anything can return or raise, so a failed load never leaves the content of an
  // earlier certificate behind.
  CertificadoBase64.clear();
  QFile f(CaminhoPFX(pasta));
  // The empty name needs its own test: its path is the folder itself, which exists.
  if (Arqpfx.isEmpty() || !f.exists()) return;
  // A missing file is accepted quietly, but one that is there and cannot be opened raises.
  if (!f.open(QIODevice::ReadOnly))
    throw Exception("Não foi possível ler o certificado PIX \"" + f.fileName() + "\": " + f.errorString());
  const QByteArray bytes = f.readAll();
  // readAll has no failure result of its own, so the file's error state is checked before the
  // bytes are kept; a partial read is not stored.
  if (f.error() != QFileDevice::NoError)
    throw Exception("Não foi possível ler o certificado PIX \"" + f.fileName() + "\": " + f.errorString());
  CertificadoBase64 = QString::fromLatin1(bytes.toBase64());
}
