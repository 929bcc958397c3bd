#pragma once
// What the helper routines hand the windows they open through the presenter: the customer registration
// windows and the QR code window.
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"

#include <QString>
#include <cstdint>

// The customer registration (TFCadastroClienteUtil, or TFCadastroClienteUtilOffline on the central
// server): works on the current row of TabCliente, which the caller opened and appended or put in edit
// mode; QListaCidade is its city list. Confirmed: the row applied, CodCliente its codcliente and
// confirmou true. Cancelled: confirmou false, CodCliente 0.
class TPedidoCadastroCliente final : public bv::ui::PedidoJanela {
public:
  TPedidoCadastroCliente(bool Offline, bv::db::Query& TabCliente, bv::db::Query& QListaCidade)
      : Offline(Offline), TabCliente(TabCliente), QListaCidade(QListaCidade)
  {
  }
  QString Janela() const override
  {
    return Offline ? QStringLiteral("TFCadastroClienteUtilOffline") : QStringLiteral("TFCadastroClienteUtil");
  }
  const bool Offline;
  bv::db::Query& TabCliente;
  bv::db::Query& QListaCidade;
  // Preset by the caller: shown, the window writes each one given into razaosocialnome and cnpjcpf.
  QString Nome;
  QString CPF;
  int32_t CodCliente = 0;
  bool confirmou = false;
};

// The QR code window (TFQrCode): strQrCode shown as a QR code until Esc.
class TPedidoQrCode final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFQrCode"); }
  QString strQrCode;
};

namespace bv::frame {

// The registration window on the till's own database (DMUteis.TabCliente): a new row (with Nome and
// CnpjCpf when given) or the row of Codigo in edit mode. A row the window left unapplied is dropped.
int32_t CadastraClienteLocal(const QString* Nome = nullptr, const QString* CnpjCpf = nullptr);
void EditaClienteLocal(int32_t Codigo);
// The server's client row (Servidor, current row) into the till's database under the same codcliente:
// a new row when the till lacks it, else the existing one, through DMUteis.TabCliente, applied at once. The columns copied:
// codigoficha, razaosocialnome, cnpjcpf, inscricaoestadualrg, orgaoemissor, ufexpeditor, logradouro,
// numero, complemento, bairro, telefone, celular, contato, email, codcidade, cep, nascimento,
// pontoreferencia.
void CopiaClienteServidor(bv::db::Query& Servidor, int32_t Codigo);

} // namespace bv::frame
