/*
 * Stores the XML documents of a sale, which may have several rows, and copies finished ones to a
 * folder. Reads of the current document go through Recentes, so "newest" means the same in each.
 * GravarXml stores first and copies afterwards; the copy may be skipped or fail without affecting
 * the row.
 */
#include "entities/nfce/Controller.XmlVenda.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/nfce/DTO.NFce.h"

#include <QDir>
#include <QSaveFile>

using namespace bv;
using T = TXmlVenda;

namespace {

// The sale's rows, newest first: rows stored within one second are told apart by their key.
TbvDAO<T>& Recentes(TbvDAO<T>& dao, int32_t codvenda)
{
  return dao.AddWhere(&T::Codvenda, codvenda)
      .Order({NovoCampoOrder(QStringLiteral("data"), tcoDecrescente, true),
              NovoCampoOrder(QStringLiteral("codxmlvenda"), tcoDecrescente, true)});
}

QByteArray LinhasCrLf(const QByteArray& xml)
{
  // Gives every line a CR LF ending, whatever mix came in: "a\nb\r\n" becomes "a\r\nb\r\n". A last
  // line without a line break gains one.
  QByteArray r;
  r.reserve(xml.size() + 64);
  for (QByteArray linha : xml.split('\n')) {
    if (linha.endsWith('\r')) linha.chop(1);
    r += linha;
    r += "\r\n";
  }
  if (xml.endsWith('\n')) r.chop(2); // the split's empty last piece
  return r;
}

} // namespace

ibvDAO<T> TController_XmlVenda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_XmlVenda::GravarXml(int32_t codvenda, const QByteArray& xml,
                                                   const QString& cstat, const QString& status,
                                                   const QString& xmotivo, db::Connection* conn,
                                                   const QString* PastaCopia)
{
  auto x = std::make_unique<T>();
  x->Codvenda = codvenda;
  x->ArquivoXml = xml;
  x->Cstat = cstat;
  x->Status = status;
  x->Xmotivo = xmotivo;
  // Saving comes first: if it raises, no file is written for a document that was not stored.
  Salvar(*x, conn);
  CopiarXmlParaPasta(*x, PastaCopia);
  return x;
}

void TController_XmlVenda::Salvar(T& xml, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(xml, 0);
}

std::unique_ptr<T> TController_XmlVenda::GetXmlVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  Recentes(*dao, codvenda).Find(1);
  return dao->First();
}

QByteArray TController_XmlVenda::GetArquivoXml(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  Recentes(dao->Campos({&T::ArquivoXml}), codvenda).Find(1);
  return dao->First()->ArquivoXml;
}

void TController_XmlVenda::InvalidaUltimoXml(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  Recentes(dao->Campos({&T::Codxmlvenda}), codvenda).Find(1);
  const int32_t cod = dao->First()->Codxmlvenda;
  // Without a row for the sale the key stays 0 and nothing is updated.
  if (cod > 0) AtualizaValido(cod, false, conn);
}

void TController_XmlVenda::AtualizaValido(int32_t codxmlvenda, bool valido, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Valido, valido)}, {CampoValor(&T::Codxmlvenda, codxmlvenda)});
}

void TController_XmlVenda::ExcluirXml(int32_t codxmlvenda, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codxmlvenda, codxmlvenda)});
}

void TController_XmlVenda::ExcluirOutrosXml(int32_t codvenda, int32_t codxmlvenda, db::Connection* conn)
{
  // The second condition spares the row given, so a codxmlvenda that is not one of the sale's rows
  // deletes them all.
  GetDao(conn)->Delete({CampoValor(&T::Codvenda, codvenda), CampoValor(&T::Codxmlvenda, codxmlvenda, twDiferente)});
}

void TController_XmlVenda::CopiarXmlParaPasta(const T& xml, const QString* Pasta)
{
  if (xml.ArquivoXml.isEmpty()) return;
  // Other statuses are not copied, so a document still awaiting its answer does not reach the
  // folder.
  if (xml.Status != nfcestatus::Transmitida && xml.Status != nfcestatus::Cancelada &&
      xml.Status != nfcestatus::Inutilizada)
    return;
  try {
    // A null Pasta means the configured folder. The lookup is inside the try, so a failure to read
    // the setting is swallowed too.
    const QString pasta = (Pasta ? *Pasta : TController_Configuracao2::CaminhoCopiaXmlNfce()).trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists()) return;
    // The file is named by the sale, as in 57.xml, so a later copy replaces the earlier one.
    // QSaveFile swaps it in only at commit, so a failed write leaves the previous copy whole.
    QSaveFile f(QDir(pasta).filePath(QString::number(xml.Codvenda) + QStringLiteral(".xml")));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(LinhasCrLf(xml.ArquivoXml));
    f.commit();
  } catch (...) {
    // the copy is a convenience: the stored row stands whatever happens here
  }
}
