/*
 * Mails two things from the till: the PDF receipt of a sale just finished and the closing report
 * of a shift. Both routines read their settings, leave quietly when a needed one is blank, and log
 * a failure instead of passing it to the caller. The receipt is rendered and written to a private
 * folder on the calling thread, then sent by a background thread that works on captured copies and
 * deletes the file whichever way the send ends. The closing report goes to the frame's mail
 * routine within the call itself.
 */
#include "entities/config/Controller.ConfiguracaoNfce.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/net/bvSmtp.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "till/AnonThread.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTime>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The shift the closing e-mail tells of: its period, its till and its operator.
struct TLinhaMovimentoEmail final : bv::TbvEntidade {
  BV_ENTIDADE
  TDateTime Datainicial;
  bv::Nullable<TDateTime> Datafinal;
  QString Numerocaixa, Nome;
};
const bv::EntityMeta& TLinhaMovimentoEmail::Meta()
{
  // The static reference is bound on the first call only, so the registration chain runs once.
  static const bv::EntityMeta& m = bv::entity<TLinhaMovimentoEmail>("UPDV.Email.TLinhaMovimentoEmail")
                                       .prop(BV_MEMBRO(Datainicial))
                                       .prop(BV_MEMBRO(Datafinal))
                                       .prop(BV_MEMBRO(Numerocaixa))
                                       .prop(BV_MEMBRO(Nome))
                                       .build();
  return m;
}

const QString kCredito = QStringLiteral("Enviado pelo TaliscopePDV.");

// A missing field and a blank one both come back as an empty string, so callers need only test
// isEmpty().
QString Texto(bv::config::TChaveTexto campo)
{
  bv::db::Field* f = bv::pdv::CampoConfiguracao(campo);
  return f ? f->AsString().trimmed() : QString();
}

// The server as the frame's mail routine sets it: SSL is implicit TLS on 465 and STARTTLS elsewhere; a
// login without SSL still goes over STARTTLS, never in clear.
bv::net::ServidorSmtp Servidor(const QString& host, const QString& porta, const QString& usuario,
                               const QString& senha, bool ssl)
{
  bv::net::ServidorSmtp s;
  s.Host = host;
  bool ok = false;
  s.Porta = porta.toInt(&ok);
  // Text that is not a number leaves ok false. "587" passes, while "smtp", "0" and "70000" throw.
  if (!ok || s.Porta <= 0 || s.Porta > 65535)
    throw bv::net::ESmtp(QString::fromUtf8("Porta do servidor de e-mail inválida: %1").arg(porta));
  s.Usuario = usuario;
  s.Senha = senha;
  s.Seguranca = bv::net::SegurancaDoServidor(ssl, s.Porta, usuario);
  // Five minutes.
  s.TempoLimiteMs = 300000;
  s.CaCertificados = TFuncoesUteis::CaCertificadosEmail();
  return s;
}

// The program's folder for receipts waiting to be mailed, "cupons" beside the program, owner-only (0700).
QString PastaCupons()
{
  const QString pasta = bv::app::PastaPrograma() + QStringLiteral("cupons");
  const QByteArray caminho = QFile::encodeName(pasta);
  // EEXIST is the normal case once a first receipt has been mailed. It does not tell what the
  // existing entry is, so the check below runs either way.
  if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
    throw bv::Exception(QString::fromUtf8("Não foi possível criar a pasta %1").arg(pasta));
  struct stat st {};
  // lstat does not follow a symbolic link, so a link named "cupons" fails S_ISDIR. The folder must
  // also belong to the running user. Looser permissions, such as 0755, are tightened to 0700 and
  // only a failed chmod is an error.
  if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      ((st.st_mode & 0777) != 0700 && ::chmod(caminho.constData(), 0700) != 0))
    throw bv::Exception(QString::fromUtf8("A pasta %1 não é uma pasta privada do programa").arg(pasta));
  return pasta;
}

void Apaga(const QString& arquivo)
{
  if (QFile::exists(arquivo)) QFile::remove(arquivo);
}

} // namespace

// Finalizavenda calls this outside PassoPosEmissao, once the NFC-e is issued. An exception leaving
// here would reach FechaVenda before the sale is posted to the cash book, so failures end in the
// log.
void TPDV::EnviarCupomFinalizacaoEmail(int codvenda)
{
  const QString rotina = QStringLiteral("EnviarCupomFinalizacaoEmail");
  try {
    const QString vDestino = Texto("pdv_email_enviarao_finalizarvenda");
    // The recipient doubles as the switch: left blank, no receipt is mailed.
    if (vDestino.isEmpty()) return;
    QString vHost, vPorta, vUser, vPass;
    bool vSSL = false;
    {
      std::unique_ptr<TConfiguracaoNfce> c = TController_ConfiguracaoNfce::GetConfiguracao();
      // No configuration at all is logged as an error, whereas blank mail fields in an existing
      // one just end the routine.
      if (c->Codconfiguracao <= 0) throw bv::Exception(QString::fromUtf8("Configuração da NFC-e não encontrada"));
      vHost = c->Emailhost.trimmed();
      vPorta = c->Emailport.trimmed();
      vUser = c->Emailuser.trimmed();
      vPass = c->Emailpass.trimmed();
      vSSL = c->Emailssl;
    }
    if (vHost.isEmpty() || vPorta.isEmpty() || vUser.isEmpty() || vPass.isEmpty()) return;

    // Private copies for the thread: it touches no dataset and no shared object.
    const bv::net::ServidorSmtp servidor = Servidor(vHost, vPorta, vUser, vPass, vSSL);
    bv::net::MensagemEmail m;
    m.RemetenteEndereco = vUser;
    m.RemetenteNome = vUser;
    m.Destinatarios = {vDestino};
    const QString vAssunto = QStringLiteral("Cupom da Venda %1").arg(codvenda);
    m.Assunto = vAssunto;
    const QString vMensagem =
        QStringLiteral("Segue em anexo o cupom (PDF) da venda finalizada no PDV.\r\n\r\n") + kCredito;
    m.Corpo = vMensagem;

    // The receipt carries the consumer's document: it waits for the mail in a folder only this user reads,
    // under a name nobody can foresee; the recipient sees it named by the sale and the time.
    const QString nomeAnexo = QStringLiteral("cupom_%1_%2.pdf")
                                  .arg(codvenda)
                                  .arg(QTime::currentTime().toString(QStringLiteral("hhmmsszzz")));
    const QString pasta = PastaCupons();
    // The PDF is rendered here by a temporary TbvNFe that is gone before the thread starts, so the
    // thread receives only a file path.
    const QByteArray pdf = TbvNFe(nullptr, false).getPDFCupomNormal(codvenda);
    QString vArquivo;
    {
      QTemporaryFile f(pasta + QStringLiteral("/cupom_%1_XXXXXX.pdf").arg(codvenda));
      // The QTemporaryFile object ends with this block, but the thread still needs the file.
      // Deleting it passes to the handlers below.
      f.setAutoRemove(false);
      const bool aberto = f.open();
      // Read after open(), which is what turns the XXXXXX into the real name.
      vArquivo = f.fileName();
      // flush() pushes buffered bytes out, so a full disk shows up here and not as a cut-off
      // attachment.
      const bool gravado = aberto && f.write(pdf) == pdf.size() && f.flush();
      f.close();
      if (!gravado) {
        if (aberto) Apaga(vArquivo);
        throw bv::Exception(QString::fromUtf8("Não foi possível gravar o cupom em %1").arg(pasta));
      }
    }
    // The callables are the work, its success handler and its failure handler. They capture by
    // value because this method may have returned before they run, and mutable lets the work add
    // the attachment to its own copy of m.
    TAnonymousThread<bool>::Create(
        [servidor, m, vArquivo, nomeAnexo]() mutable {
          bv::net::AnexoEmail anexo = bv::net::AnexoDeArquivo(vArquivo);
          // Replaces the random name on disk: sale 1234 at 14:05:09.073 arrives as
          // cupom_1234_140509073.pdf.
          anexo.NomeArquivo = nomeAnexo;
          m.Anexos.push_back(std::move(anexo));
          bv::net::EnviaEmail(servidor, m);
          return true;
        },
        [vArquivo](const bool&) { Apaga(vArquivo); },
        [vArquivo, rotina](const std::exception& e) {
          Apaga(vArquivo);
          TFuncoesUteis::RegistraLogSemFalha(QString(), rotina, bv::ExceptionMessage(e));
        });
  } catch (const std::exception& e) {
    // Catches what fails up to the start of the thread; a failed send goes to the handler above.
    TFuncoesUteis::RegistraLogSemFalha(QString(), rotina, bv::ExceptionMessage(e));
  }
}

void TPDV::EnviarFechamentoEmail(int codmovimento, const QString& anexo)
{
  try {
    if (!bv::pdv::Configuracao("pdvenviarfechamentoporemail")) return;
    // The server comes from the till's own settings here, not from the NFC-e configuration the
    // receipt uses.
    const QString host = Texto("pdvemailhost"), porta = Texto("pdvemailport"), usuario = Texto("pdvemailuser"),
                  senha = Texto("pdvemailpass"), destino = Texto("pdvemaildestinatario");
    if (host.isEmpty() || porta.isEmpty() || usuario.isEmpty() || senha.isEmpty() || destino.isEmpty()) return;

    bv::db::Query& q = bv::pdv::Estacao().Comando(bv::dm1sql::TComando::MovimentoEmail);
    // The station's command is reused between calls, so it is closed before the new parameter is
    // set and opened again to read this shift.
    q.Close();
    q.ParamByName("codmovimento").SetAsInteger(codmovimento);
    q.Open();
    // The quoted separators are literal, and minutes are nn because mm is the month.
    const QString formato = QStringLiteral("dd\"/\"mm\"/\"yyyy hh\":\"nn");
    // Without a row the mail still goes out, with till and operator blank.
    const auto m = q.IsEmpty() ? TLinhaMovimentoEmail() : bv::LeLinha<TLinhaMovimentoEmail>(q);
    // A shift with no recorded end is reported as closing now.
    const QString datafim =
        bv::FormatDateTime(formato, m.Datafinal.HasValue() ? double(m.Datafinal.Value()) : double(bv::Now()));
    const QString abertura = bv::FormatDateTime(formato, m.Datainicial);
    const QString& caixa = m.Numerocaixa;
    const QString& nome = m.Nome;

    // This form of arg() fills all places in one pass, so an operator name containing "%3" is not
    // itself expanded.
    const QString assunto =
        QString::fromUtf8("Fechamento do Caixa %1 - Operador: %2 ás %3").arg(caixa, nome, datafim);
    const QString corpo =
        QString::fromUtf8("Segue Anexo Relatório de Fechamento do Caixa %1 - Operador: %2\r\n"
                          "Data / Hora Abertura : %3\r\nData / Hora Fechamento : %4\r\n\r\n\r\n\r\n\r\n")
            .arg(caixa, nome, abertura, datafim) +
        kCredito;
    TFuncoesUteis::EnviaEmail(host, porta, usuario, senha, bv::pdv::Configuracao("pdvemailssl"),
                              destino, assunto, anexo, corpo, true, true);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("EnviarFechamentoEmail"), bv::ExceptionMessage(e));
  }
}
