#pragma once
// One guard for a window's handler or a routine. Whatever happens inside it, the loading window is closed
// when it ends. A failure is written to the error log in the one record layout (the routine; the cause:
// the driver's text, the SQL state and the step or statement that ran) and the operator reads the
// program's own Portuguese text (TFuncoesUteis::MensagemOperador); nothing is passed on.
//
//   bv::TGuarda guarda(QStringLiteral("TFPrincipal.LancaItem"), QStringLiteral("Erro ao lançar o item"));
//   guarda.Executa([&] { guarda.Etapa(QStringLiteral("InsereItem")); ... });
#include <QString>

#include <exception>
#include <functional>

namespace bv {

class TGuarda {
public:
  // Rotina: the routine named in the log. TextoBanco: what the operator reads for a database failure;
  // any other failure reads as its own message.
  TGuarda(QString Rotina, QString TextoBanco);
  ~TGuarda(); // closes the loading window; never raises
  TGuarda(const TGuarda&) = delete;
  TGuarda& operator=(const TGuarda&) = delete;

  // The step or statement running now, named in the log record of a failure.
  void Etapa(const QString& Nome) { etapa_ = Nome; }
  // Runs Rotina; true when it ended normally, false after a failure was logged and shown.
  bool Executa(const std::function<void()>& Rotina);
  // Logs and shows a failure caught by the caller.
  void Falha(const std::exception& E);
  // A window's handler: Manipulador runs, and a failure is logged and shown as Falha does (the loading
  // window closed), never raised out of the handler; a handler that ends normally leaves the loading
  // window as it is.
  static void Protege(const char* Rotina, const QString& TextoBanco,
                      const std::function<void()>& Manipulador);
  // The same, the routine named at run time (a window's objectName and its handler).
  static void Protege(const QString& Rotina, const QString& TextoBanco,
                      const std::function<void()>& Manipulador);
  // The same for a routine without a guard of its own (TFuncoesUteis::ExibeFalha); the operator's text
  // follows Prefixo when one is given (a message that names the step that failed).
  static void Registra(const QString& Rotina, const std::exception& E, const QString& Etapa,
                       const QString& TextoBanco, const QString& Prefixo = QString());

  // The cause as the log record holds it: the message, then " | SQLSTATE: x", " | Detalhe: x" and
  // " | Etapa: x" when known.
  static QString Causa(const std::exception& E, const QString& Etapa);
  // What the operator reads for E: "Erro de Conexão com o Banco de Dados" for a lost or refused
  // connection, TextoBanco for another database failure, else E's own message.
  static QString Texto(const std::exception& E, const QString& TextoBanco);
  // The operator's text for a database failure of a handler that names none of its own.
  static QString ErroBanco() { return QStringLiteral("Erro ao acessar o Banco de Dados"); }
  // Closes the loading window when it is shown; never raises.
  static void FechaCarregando(const QString& Rotina);

private:
  QString rotina_;
  QString textoBanco_;
  QString etapa_;
};

} // namespace bv
