#pragma once
// The rules of the consumer window (TFSolicitaCPFVenda, "Dados do Consumidor"): the CPF or CNPJ the
// consumer wants on the receipt, the numeric CNPJ and the alphanumeric one alike, checked when it leaves
// its field, and the registered customer it belongs to. The window maps its controls to these fields and
// writes nothing itself.
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"

#include <QString>

#include <cstdint>

class TSolicitaCPFVendaRegras final : public bv::ui::PedidoJanela {
public:
  explicit TSolicitaCPFVendaRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  QString Janela() const override { return QStringLiteral("TFSolicitaCPFVenda"); }

  QString Documento;      // edtCpfCnpj
  QString Nome;           // edtNome
  int32_t CodCliente = 0; // the registered customer of the document, 0 when none

  // What the document field keeps of a typed text: digits and letters (upper-cased, for the alphanumeric
  // CNPJ) and the punctuation of a document (". - /").
  static QString TextoAceito(const QString& texto);
  // The focus leaves the document field. A text of 11 or 14 letters and digits is checked: an invalid
  // one is refused ("CPF / CNPJ Inválido, tente novamente.") and the field emptied; a valid one fills the
  // name and CodCliente from the customer whose document it is (both emptied when there is none; a name
  // typed before that differs from the register's is replaced with a notice saying so). A
  // text of another length is left as typed. A document the NFC-e's schema package refuses (a CNPJ or a
  // foreign identifier with letters) is refused with the reason and the field emptied.
  void SaiDocumento();
  // The window is confirmed: a name typed after the document found its customer gives way to the
  // register's, with the same notice.
  void ConfirmaNome();

  // The customers whose document, by its letters and digits, is :cnpjcpf: code, name and document.
  bv::db::Query QLocalizaCliente;

private:
  bv::pdv::IEstacao* estacao_;
  QString nomeCadastrado_; // the register's name of CodCliente
};
