#pragma once
// The Farmácia Popular authorisation service on loopback over HTTPS: the port ServicoSolicitacaoWS at
// "/farmaciapopular-autorizador/services/ServicoSolicitacaoWS", SOAP 1.1 in RPC style with SOAP encoding.
// Every request is checked as the service checks it: POST, "text/xml" in UTF-8, an empty SOAPAction, the
// envelope and the operation element in the service's namespace with the encoding style, the parts in0
// and in1 typed (xsi:type) as the operation takes them, every element of each part in its fixed order,
// the pharmacy's and the seller's logins. A request that breaks a rule gets a SOAP fault and is written
// down in `rejeicoes`.
//
// It keeps the authorisations it gave: a pre-authorisation gets the next number, a confirmation ties it to
// the receipt number sent, the receipt confirmation returns the voucher text, a reversal is accepted only
// for a confirmed authorisation ("29E" otherwise), and the search lists the confirmed ones.
#include "support/fakes/bvFakeHttps.h"

#include <QMap>
#include <QStringList>

#include <mutex>

namespace bvtest::fakes {

class FakeFarmaciaPopular {
public:
  explicit FakeFarmaciaPopular(const CertificadosTeste& certificados);

  FakeHttps https;
  QString Url() const { return https.Url(); }

  QString Namespace = QStringLiteral("http://farmaciapopular.teste/autorizador");
  QString Cnpj = QStringLiteral("11222333000181");
  QString LojaLogin = QStringLiteral("farmacia"), LojaSenha = QStringLiteral("senha-farmacia");
  QMap<QString, QString> Vendedores{{QStringLiteral("vendedor"), QStringLiteral("senha-vendedor")}};
  QString DnaEsperado = QStringLiteral("DNA-ESTACAO-TESTE");
  QString NomePaciente = QStringLiteral("MARIA DA SILVA");
  QString CupomVinculado = QStringLiteral("FARMACIA POPULAR@AUTORIZACAO %1");

  // How an operation is answered (by its name, "executarSolicitacao" ...); missing: normally.
  enum class Modo {
    Normal,  // as the service answers a sound request
    Recusa,  // the service's refusal code ("12N", "99A", "99R", "29E")
    Falha,   // a SOAP fault
    Demora,  // the answer after DemoraMs (the work is done: a confirmation is kept)
    Retida,  // the answer held until the client gives up on it (the work is done, as for Demora)
    Perdida, // the connection closed without an answer once the work is done
    Vazio,   // an envelope without the operation's answer
  };
  void Define(const QString& operacao, Modo modo);
  int DemoraMs = 3000;

  // The ministry's share granted for a medicine's bar code (the item's whole share); a bar code not listed
  // is refused with "Medicamento não participa do programa". Bar codes in Parcial get half the quantity
  // asked ("01S" for the request).
  QMap<QString, double> SubsidioMS;
  // The patient's share answered for a bar code; not listed: the share the request gave.
  QMap<QString, double> SubsidioPaciente;
  QStringList Parcial;
  // A quantity granted for a bar code instead of the one asked.
  QMap<QString, double> Concedida;
  // Bar codes the pre-authorisation's answer leaves out of its medicine list.
  QStringList Omitidos;
  // Bar codes an authorised pre-request's answer adds to its medicine list, none of them asked for.
  QStringList Acrescidos;
  // The code a sound receipt confirmation is answered with; empty: "00R", or "01R" for an authorisation
  // given in part.
  QString CodigoRecebimento;
  // The code a sound confirmation is answered with; empty: "00A".
  QString CodigoConfirmacao;
  // The request number an authorised pre-request is answered with, as the service then knows it; empty: the
  // one sent.
  QString SolicitacaoRespondida;
  // The receipt number a sound confirmation is answered with, as the service then knows it; empty: the one
  // sent.
  QString CupomRespondido;
  // The message a refused reversal ("29E") carries; empty: the service's usual text.
  QString MensagemEstornoRecusado;
  // The code a refused reversal is answered with; empty: "29E".
  QString CodigoEstornoRecusado;

  struct Chamada {
    QString Operacao;
    QMap<QString, QString> Campos;             // in0's simple elements
    QList<QMap<QString, QString>> Medicamentos; // in0's arrMedicamentoDTO
    QString UsuarioVendedor;
  };
  Registro<Chamada> chamadas;   // the well-formed requests, in order
  Registro<QString> rejeicoes;  // why a request was refused
  // The authorisations confirmed, as "nuAutorizacao/nuCupomFiscal"; reversed ones drop out.
  QStringList Confirmadas() const;
  // Forgets every authorisation given.
  void Esquece();

private:
  RespostaHttp Trata(const RequisicaoHttp& r);
  mutable std::mutex m_;
  QMap<QString, Modo> modos_;
  int proxima_ = 7000;
  struct Autorizacao {
    QString Solicitacao, Cupom;
    bool Confirmada = false, Estornada = false;
    QList<QMap<QString, QString>> Medicamentos;
    bool Parcial = false;
  };
  QMap<QString, Autorizacao> autorizacoes_;
};

} // namespace bvtest::fakes
