#include "maintenance/uSuporte.h"

#include "frame/bvGanchos.h"
#include "frame/bvInstalacao.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/uAtualizacaoAPI.h"
#include "persistence/bvLinha.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/net/bvSmtp.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace bv::maint {

QString PastaUtilitariosTeste;

std::function<bool(const QString&)> ExecutaUtilitario = [](const QString& programa) {
  return QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
};

QString CaCertificados;

QString PastaUtilitarios()
{
  return PastaUtilitariosTeste.isEmpty() ? bv::os::PastaExecutavel() + QStringLiteral("/UTILITARIOS")
                                         : PastaUtilitariosTeste;
}

namespace {

void Executa(const QString& caminho)
{
  if (!ExecutaUtilitario(caminho))
    bv::LogErro(QStringLiteral("BaixarExecutarArquivo"), QStringLiteral("Não foi possível iniciar ") + caminho);
}

struct FimCarregando {
  ~FimCarregando() { TFuncoesUteis::Carregando(TCFim); }
};

} // namespace

QByteArray BaixaArquivo(const QString& Endereco)
{
  if (Endereco.trimmed().isEmpty()) throw bv::Exception(QStringLiteral("sem endereço de download"));
  bv::net::RequisicaoHttps req;
  req.Url = Endereco.trimmed();
  req.TempoLimiteMs = 120000;
  req.CaCertificados = CaCertificados;
  const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
  if (r.Status == 404) throw EArquivoNaoEncontrado(QStringLiteral("404 em ") + req.Url);
  if (r.Status != 200) throw bv::Exception(QStringLiteral("o servidor respondeu %1 em %2").arg(r.Status).arg(req.Url));
  return r.Corpo;
}

void BaixarExecutarArquivo(const QString& NomeArquivo, const QString& LinkArquivo, const QString& LocalSalvar,
                           const QString& Sha256)
{
  const QString caminho = LocalSalvar + QLatin1Char('/') + NomeArquivo;
  if (QFileInfo::exists(caminho)) {
    Executa(caminho);
    return;
  }
  bool naoEncontrado = false;
  bool ok = false;
  {
    TFuncoesUteis::Carregando(TCInicio);
    TFuncoesUteis::TextoCarregando(QStringLiteral("Baixando Arquivo. Aguarde ..."));
    const FimCarregando fim;
    try {
      if (!QFileInfo(LocalSalvar).isDir()) throw bv::Exception(QStringLiteral("a pasta não existe: ") + LocalSalvar);
      const QByteArray dados = BaixaArquivo(LinkArquivo);
      // Only the file the installation names is kept: its digest must match.
      const QString resumo = QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
      if (Sha256.trimmed().isEmpty() || resumo.compare(Sha256.trimmed(), Qt::CaseInsensitive) != 0)
        throw bv::Exception(QStringLiteral("o arquivo baixado não confere com o resumo SHA-256 da instalação"));
      bv::os::GravaExecutavel(caminho, dados);
      ok = true;
    } catch (const EArquivoNaoEncontrado& e) {
      naoEncontrado = true;
      bv::LogErro(QStringLiteral("BaixarExecutarArquivo"), NomeArquivo + QStringLiteral(": ") + e.Message());
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("BaixarExecutarArquivo"), NomeArquivo + QStringLiteral(": ") + bv::ExceptionMessage(e));
    }
  }
  if (ok) {
    Executa(caminho);
  } else if (naoEncontrado) {
    TFuncoesUteis::ExibeMensagemComTitulo(QStringLiteral("O Arquivo solicitado não foi encontrado no servidor !"),
                                          TAPressioneESC, QStringLiteral("Erro arquivo não existe !"), true);
  } else {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não foi Possível Baixar o Arquivo!"), TAPressioneESC);
  }
}

void ExecutaRemoto(int N)
{
  if (N < 1 || N > 4) return;
  const auto& c = bv::app::ConfigInstalacao();
  BaixarExecutarArquivo(QStringLiteral("remoto%1.exe").arg(N), N == 1 ? QString() : c.SuporteEndereco[N],
                        PastaUtilitarios(), c.SuporteSha256[N]);
}

namespace {

// The emitter as the message names it.
struct TLinhaEmitenteSugestao final : TbvEntidade {
  BV_ENTIDADE
  QString Razaosocial;
  QString Cnpjcpf;
};

} // namespace

const EntityMeta& TLinhaEmitenteSugestao::Meta()
{
  static const EntityMeta& m = entity<TLinhaEmitenteSugestao>("uSuporte.TLinhaEmitenteSugestao")
                                   .prop(BV_MEMBRO(Razaosocial))
                                   .prop(BV_MEMBRO(Cnpjcpf))
                                   .build();
  return m;
}

void TSugestaoRegras::Abre()
{
  if (DMConexao) {
    try {
      DMConexao->QDadosPAF.Close();
      DMConexao->QDadosPAF.Open();
      if (!DMConexao->TabEmitente.Active()) DMConexao->TabEmitente.Open();
      db::Query& e = DMConexao->TabEmitente;
      const auto emitente = e.IsEmpty() ? TLinhaEmitenteSugestao{} : LeLinha<TLinhaEmitenteSugestao>(e);
      Empresa = emitente.Razaosocial;
      Cnpj = emitente.Cnpjcpf;
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("TFSugestao.Abre"), bv::ExceptionMessage(e));
    }
  }
  Nome.clear();
  Mensagem.clear();
}

QString TSugestaoRegras::Assunto() const
{
  return QStringLiteral("MSG: ") + TipoMensagem + QLatin1Char(' ') + Empresa + QStringLiteral(" CNPJ: ") + Cnpj +
         QStringLiteral(" NOME: ") + Nome;
}

QString TSugestaoRegras::Corpo() const
{
  QString versaoPdv;
  if (DMConexao && DMConexao->QDadosPAF.Active() && !DMConexao->QDadosPAF.IsEmpty())
    versaoPdv = DMConexao->QDadosPAF.FieldByName(QStringLiteral("versao")).AsString();
  const QString versao = VersaoPrograma();
  return Mensagem + QStringLiteral("\r\nTelefone / WhatsApp: ") + Telefone + QStringLiteral("\r\nVersão Taliscope: ") +
         versao + QStringLiteral(" Versão PDV: ") + versaoPdv;
}

bool TSugestaoRegras::Enviar()
{
  if (Nome.trimmed().isEmpty() || Mensagem.trimmed().isEmpty() || TipoMensagem.trimmed().isEmpty()) {
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!"),
        TAPressioneESC);
    return false;
  }
  if (DMConexao) {
    try {
      DMConexao->QDadosPAF.Close();
      DMConexao->QDadosPAF.Open();
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("TFSugestao.Enviar"), bv::ExceptionMessage(e));
    }
  }
  const auto& c = bv::app::ConfigInstalacao();
  return EnviarEmail(c.FaleConoscoDestinatario, c.FaleConoscoCopia[0], c.FaleConoscoCopia[1], c.FaleConoscoCopia[2],
                     Assunto(), QString(), QString(), Corpo(), c.FaleConoscoServidor, c.FaleConoscoPorta,
                     c.FaleConoscoConta, c.FaleConoscoSenha, false);
}

std::pair<TTentativaEmail, TTentativaEmail> TentativasEmail(const QString& Porta, bool Ssl)
{
  const QString p = Porta.trimmed();
  const TTentativaEmail primeira{p, p == u"465" || (p != u"587" && Ssl)};
  const TTentativaEmail segunda = p == u"587" ? TTentativaEmail{QStringLiteral("465"), true}
                                              : TTentativaEmail{QStringLiteral("587"), false};
  return {primeira, segunda};
}

bool EnviarEmail(const QString& Destinatario1, const QString& Destinatario2, const QString& Destinatario3,
                 const QString& Destinatario4, const QString& Assunto, const QString& Anexo, const QString& Anexo2,
                 const QString& Mensagem, const QString& Host, const QString& Porta, const QString& Emitente,
                 const QString& Senha, bool Ssl)
{
  using bv::net::SegurancaSmtp;
  auto servidor = [&](const TTentativaEmail& t) {
    bv::net::ServidorSmtp s;
    s.Host = Host.trimmed();
    s.Porta = t.Porta.toInt();
    s.Usuario = Emitente;
    s.Senha = Senha;
    s.Tentativas = 1;
    s.TempoLimiteMs = 60000;
    s.CaCertificados = CaCertificados;
    s.Seguranca = t.TlsImplicito ? SegurancaSmtp::TlsImplicito : SegurancaSmtp::StartTls;
    return s;
  };
  const auto [primeira, segunda] = TentativasEmail(Porta, Ssl);
  QString erro;
  try {
    bv::net::MensagemEmail m;
    m.RemetenteEndereco = Emitente;
    m.RemetenteNome = QStringLiteral("Taliscope - Fale Conosco");
    m.Assunto = Assunto;
    m.Corpo = Mensagem;
    // The first address is the recipient, the others are copies ("Cc"); each only when given.
    if (!Destinatario1.trimmed().isEmpty()) m.Destinatarios << Destinatario1.trimmed();
    for (const QString& d : {Destinatario2, Destinatario3, Destinatario4})
      if (!d.trimmed().isEmpty()) m.Copias << d.trimmed();
    for (const QString& a : {Anexo, Anexo2})
      if (!a.isEmpty() && QFileInfo::exists(a)) m.Anexos.push_back(bv::net::AnexoDeArquivo(a));
    try {
      bv::net::EnviaEmail(servidor(primeira), m);
      return true;
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("EnviarEmail"), bv::ExceptionMessage(e));
    }
    bv::net::EnviaEmail(servidor(segunda), m);
    return true;
  } catch (const std::exception& e) {
    erro = bv::ExceptionMessage(e);
    bv::LogErro(QStringLiteral("EnviarEmail"), erro);
  }
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Erro ao enviar E-Mail:\r\n") + erro, TAPressioneESC);
  return false;
}

} // namespace bv::maint
