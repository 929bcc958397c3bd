#pragma once
#include <atomic>
// The shop server's payment-terminal service on loopback, both protocol versions: the HTTP API (form
// posts) and the WebSocket (user in the path /sgc/auth/url/<user>/), run on a thread of its own. It
// writes down every request and message it gets and answers as the test tells it: approve, decline,
// cancel on the terminal, keep the answer back (sent later by EnviaRetida), drop the WebSocket in the
// middle, answer for another till or another amount, or with a status nobody names.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeServer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class QThread;

namespace bvtest::fakes {

class FakeTerminalPagamento {
public:
  enum class Modo {
    Aprova,
    Recusa,
    CanceladoNoTerminal,
    Retem,
    DerrubaEAprova,
    OutroCaixa,
    OutroValor,
    OutroCanal,        // the second version's final answer comes on another channel
    StatusEstranho,
    PagamentoIlegivel, // the first version's payment inside the envelope is no JSON object
    PagamentoNulo,     // ... or JSON's null
    Ruido,             // the approval comes after another channel's payment and a text that is no JSON, once
                       // the till has taken both (the second version's answer names its channel in capitals)
    HttpFalha,         // the first version's posts and the second version's read-back answer 500
    ErroNoPost,        // the first version's post answers Status_Erro (MensagemRecusa) and nothing follows
    ErroNoPostCompactado, // ... in the service's compressed form (gzip in Base64), the status in small letters
    ErroNoCanal,       // the first version's answer on the channel is Status_Erro (MensagemRecusa)
    DuasRespostas,     // the second version's declined final answer and then its approval, sent together
    OutraOperacao,     // the first version's answer names an operation of the server's own in "operacao"
    CaixaMista,        // the first version's answer with the channel in capitals and the status in small letters
    ErroNoCanalMinusculo, // ... Status_Erro (MensagemRecusa) on the channel, both spelt in small letters
    AprovaAntesDoPost, // the first version's approval comes on the channel first; the post is answered only
                       // once the till acknowledged both of its messages
    RecebidoComConteudo, // the first version's only answer is a Status_Recebido (in capitals) that carries an
                         // approval
    CorpoIlegivel,       // the first version's post answers a text that is no JSON, and nothing follows
    AndamentoSemConteudo // the first version's only answer is a status of no name with a blank content
  };

  struct Http {
    QString Caminho;
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    QString Corpo;
    QByteArray Cabecalho(const QByteArray& nome) const;
    // A field of the form body, decoded.
    QString Campo(const QString& nome) const;
  };
  struct Conexao {
    QString Caminho;
  };
  struct Mensagem {
    QString Texto;
    QJsonObject Json() const;
  };

  FakeTerminalPagamento();
  // Both services over TLS with the server certificate of the test authority (https and wss).
  explicit FakeTerminalPagamento(const CertificadosTeste& tls);
  ~FakeTerminalPagamento();

  int PortaHttp() const { return portaHttp_; }
  int PortaWs() const { return portaWs_; }

  // The answer to the next operations.
  void SetModo(Modo m);
  Modo modo = Modo::Aprova;
  QString Nsu = QStringLiteral("000123"), Autorizacao = QStringLiteral("A1B2C3"),
          Bandeira = QStringLiteral("VISA");
  QString Cartao = QStringLiteral("4111111111111111");
  // The first version's card kind and instalments as the terminal writes them.
  QString TipoV1 = QStringLiteral("Debito"), ParcelasV1 = QStringLiteral("1");
  QString ImeiTerminal = QStringLiteral("POS-900");
  QString DocumentoVinculado = QStringLiteral("DV-1");
  int TransacaoId = 77;
  QString MensagemRecusa = QStringLiteral("NEGADA PELO EMISSOR");
  // The second version's final answer carries PayloadV2 as it is, instead of the operation's result.
  bool UsaPayloadV2 = false;
  QString PayloadV2;
  // The second version's transaction record read back: its amount (below 0: the amount asked), and whether
  // it comes without its id.
  double ValorRegistro = -1;
  bool RegistroSemId = false;
  // ... its till (0: none named) and its terminal (empty: ImeiTerminal).
  int CodcaixaRegistro = 0;
  QString ImeiRegistro;
  // ... its mode.
  QString ModoRegistro = QStringLiteral("debito");
  // ... its instalments.
  int ParcelasRegistro = 2;
  // ... the HTTP status it comes with (Modo::HttpFalha aside).
  int StatusRegistro = 200;
  // The HTTP status of the first version's posts (Modo::HttpFalha aside); the answer on the channel
  // follows only a status from 200 to 299.
  int StatusPost = 200;
  // ... its NSU and authorisation (unset: the answer's).
  std::optional<QString> NsuRegistro, AutorizacaoRegistro;
  // ... and whether it is sent as gzip in Base64.
  bool RegistroCompactado = false;

  // Sends the answer kept back in Modo::Retem.
  void EnviaRetida();
  // Closes every WebSocket connection.
  void DerrubaConexoes();

  Registro<Http> Requisicoes;
  Registro<Conexao> Conexoes;
  Registro<Mensagem> Mensagens;
  // In Modo::Ruido: how many messages the till had sent when it had taken the noise (-1 before).
  std::atomic<int> MensagensAposRuido{-1};

  class Trabalhador;

private:
  explicit FakeTerminalPagamento(const CertificadosTeste* tls);
  std::unique_ptr<QThread> thread_;
  Trabalhador* t_ = nullptr;
  int portaHttp_ = 0, portaWs_ = 0;
};

} // namespace bvtest::fakes
