#include "maintenance/uAtualizacaoAPI.h"

#include "frame/bvInstalacao.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/os/bvCaminhos.h"
#include "platform/os/bvVersaoArquivo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace bv;

const EntityMeta& TPrograma::Meta()
{
  using T = TPrograma;
  static const EntityMeta& m = entity<T>("DTO.Programa.TPrograma")
                                   .tabela("programas", "programas", "")
                                   .prop(BV_MEMBRO(Codprogramas), PKPg, PKMy)
                                   .prop(BV_MEMBRO(Nomeprograma))
                                   .prop(BV_MEMBRO(Obs))
                                   .prop(BV_MEMBRO(Versao))
                                   .prop(BV_MEMBRO(Projeto))
                                   .prop(BV_MEMBRO(Url))
                                   .prop(BV_MEMBRO(Nomeexe))
                                   .build();
  return m;
}

QString TArquivoInfo::Entrada(const QString& Nome)
{
  if (!lido_) {
    // The running program's own entries are those it was started with: read once per run.
    static const QString proprio = bv::os::ExecutavelAtual();
    if (Filename == proprio) {
      static const QMap<QString, QString> doPrograma = bv::os::LeRecursoVersao(proprio);
      entradas_ = doPrograma;
    } else {
      entradas_ = bv::os::LeRecursoVersao(Filename);
    }
    lido_ = true;
  }
  return entradas_.value(Nome);
}

QString TArquivoInfo::ProductName()
{
  const QString p = Entrada(QStringLiteral("ProductName"));
  if (p == u"Taliscope Retaguarda") return QStringLiteral("TaliscopeRetaguarda");
  if (p == u"TaliscopeNFCe" || p == u"TaliscopeNFCE") return QStringLiteral("TaliscopePDV");
  return p;
}

int TArquivoInfo::Versao()
{
  bool ok = false;
  const int v = Entrada(QStringLiteral("FileVersion")).section(QLatin1Char('.'), 0, 0).toInt(&ok);
  return ok ? v : 0;
}

namespace bv::maint {

namespace {

const QString kAtualizador = QStringLiteral("TaliscopeAtualizacao");
constexpr int kVersaoMinima = 13;
constexpr int kInstalacoesPorExecucao = 3; // check, download, install, check: never for ever

struct Estado {
  bool renovacaoAbaixoDe13 = false;
  int instalacoes = 0;
  QString enderecoPacote; // of the download under way
  std::unique_ptr<TDMAtualizacaoAPI> dm;
};
Estado& E()
{
  static Estado e;
  return e;
}

QString PastaPrograma()
{
  const QString p = ConfigAtualizacaoAPI().PastaPrograma;
  return p.isEmpty() ? bv::os::PastaExecutavel() : p;
}

QString Executavel()
{
  const QString p = ConfigAtualizacaoAPI().Executavel;
  return p.isEmpty() ? bv::os::ExecutavelAtual() : p;
}

QString BesideProgram(const QString& arquivo)
{
  if (arquivo.isEmpty() || QDir::isAbsolutePath(arquivo)) return arquivo;
  return PastaPrograma() + QLatin1Char('/') + arquivo;
}

QList<QPair<QByteArray, QByteArray>> Autenticacao()
{
  const auto& c = ConfigAtualizacaoAPI();
  return {{"Authorization", "Basic " + (c.Usuario + QLatin1Char(':') + c.Senha).toUtf8().toBase64()}};
}

// The files of the program's folder (no folders), by name.
QStringList ArquivosDaPasta()
{
  QStringList r;
  const QDir d(PastaPrograma());
  for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
    r << f.absoluteFilePath();
  return r;
}

bool NomeEProduto(const QString& arquivo, const QString& produto)
{
  return QFileInfo(arquivo).completeBaseName().compare(produto, Qt::CaseInsensitive) == 0;
}

void Status(const QString& texto)
{
  if (E().dm && E().dm->FStatusAtualizacaoAPI) E().dm->FStatusAtualizacaoAPI->SetStatus(texto);
}

// The path a zip entry takes inside the target folder; empty when it is absolute or climbs out.
QString CaminhoSeguro(const QString& nome)
{
  if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
      nome.contains(QLatin1Char(':')) || nome.contains(QChar(0)))
    return {};
  for (const QString& parte : nome.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (parte == u"..") return {};
  return nome;
}

class Zip {
public:
  explicit Zip(const QString& caminho)
  {
    int erro = 0;
    z_ = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z_) throw bv::Exception(QStringLiteral("O pacote não é um arquivo zip válido: ") + caminho);
  }
  ~Zip() { zip_discard(z_); }
  zip_t* z_ = nullptr;
};

} // namespace

std::function<bool(const QString&)> IniciaPrograma = [](const QString& programa) {
  return QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
};

TConfigAtualizacaoAPI& ConfigAtualizacaoAPI()
{
  static TConfigAtualizacaoAPI c;
  return c;
}

void CarregaConfigAtualizacaoAPI()
{
  const auto& i = bv::app::ConfigInstalacao();
  auto& c = ConfigAtualizacaoAPI();
  c.Endereco = i.AtualizacaoEndereco;
  c.Usuario = i.AtualizacaoUsuario;
  c.Senha = i.AtualizacaoSenha;
  c.ChavePublica = i.AtualizacaoChavePublica;
  c.Ca = i.AtualizacaoCa;
  c.VersaoPedida = i.AtualizacaoVersaoPedida;
}

std::unique_ptr<TPrograma> ConsultaVersaoAPI(const QString& Projeto)
{
  const auto& c = ConfigAtualizacaoAPI();
  if (Projeto.isEmpty() || c.Endereco.isEmpty()) return nullptr;
  std::unique_ptr<TPrograma> p;
  try {
    QUrl url(c.Endereco.endsWith(QLatin1Char('/')) ? c.Endereco + QStringLiteral("getversao")
                                                    : c.Endereco + QStringLiteral("/getversao"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("projeto"), QString::fromLatin1(QUrl::toPercentEncoding(Projeto)));
    url.setQuery(q);
    bv::net::RequisicaoHttps req;
    req.Url = url.toString(QUrl::FullyEncoded);
    req.Cabecalhos = Autenticacao();
    req.CaCertificados = BesideProgram(c.Ca);
    req.TempoLimiteMs = ConfigAtualizacaoAPI().TempoRespostaMs;
    const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
    if (r.Status != 200 || r.Corpo.trimmed().isEmpty()) return nullptr;
    p = std::make_unique<TPrograma>();
    p->Parse(QString::fromUtf8(r.Corpo));
  } catch (const std::exception& e) {
    bv::LogDetalhe(QStringLiteral("ConsultaVersaoAPI: ") + bv::ExceptionMessage(e));
  }
  return p;
}

bool PossuiAtualizacaoAPI()
{
  try {
    TArquivoInfo programa(Executavel());
    programa.Programa = ConsultaVersaoAPI(programa.InternalName());
    return programa.PossuiAtualizacao();
  } catch (const std::exception& e) {
    bv::LogDetalhe(QStringLiteral("PossuiAtualizacaoAPI: ") + bv::ExceptionMessage(e));
    return false;
  }
}

void ChamaAtualizador()
{
  QStringList atualizadores;
  for (const QString& f : ArquivosDaPasta())
    if (TArquivoInfo(f).ProductName() == kAtualizador) atualizadores << f;
  if (atualizadores.size() != 1) {
    BaixaAtualizador(QString());
    return;
  }
  TArquivoInfo u(atualizadores.first());
  const bool antigo = u.Versao() < kVersaoMinima;
  u.Programa = ConsultaVersaoAPI(u.ProductName());
  if (u.PossuiAtualizacao() || (antigo && !E().renovacaoAbaixoDe13)) {
    E().renovacaoAbaixoDe13 = true;
    const QString url = u.Programa ? u.Programa->Url.trimmed() : QString();
    if (BaixaAtualizador(url)) return;
  }
  if (!IniciaPrograma(u.Filename))
    bv::LogErro(QStringLiteral("ChamaAtualizador"), QStringLiteral("Não foi possível iniciar ") + u.Filename);
}

bool BaixaAtualizador(const QString& Endereco)
{
  if (E().instalacoes >= kInstalacoesPorExecucao) {
    bv::LogErro(QStringLiteral("BaixaAtualizador"),
                QStringLiteral("O atualizador continua desatualizado depois de %1 instalações; nada mais é baixado")
                    .arg(E().instalacoes));
    return false;
  }
  if (!E().dm) E().dm = std::make_unique<TDMAtualizacaoAPI>();
  QString a = Endereco;
  if (a.isEmpty()) {
    const auto p = ConsultaVersaoAPI(kAtualizador);
    if (!p) return false;
    a = p->Url;
  }
  a = a.trimmed();
  if (a.isEmpty()) return false;
  E().enderecoPacote = a;
  E().dm->CDownload1.CaCertificados = BesideProgram(ConfigAtualizacaoAPI().Ca);
  E().dm->CDownload1.PastaPrograma = ConfigAtualizacaoAPI().PastaPrograma;
  E().dm->CDownload1.TempoCabecalhoMs = ConfigAtualizacaoAPI().TempoRespostaMs;
  E().dm->CDownload1.Baixar(a);
  return true;
}

bool BaixaAtualizadorEmAndamento()
{
  return E().dm && E().dm->CDownload1.Baixando();
}

bool AssinaturaValida(const QString& Pacote, const QByteArray& AssinaturaBase64, const QString& ChavePublicaPem)
{
  QFile chave(ChavePublicaPem), pacote(Pacote);
  if (!chave.open(QIODevice::ReadOnly) || !pacote.open(QIODevice::ReadOnly)) return false;
  const QByteArray pem = chave.readAll();
  const QByteArray dados = pacote.readAll();
  const QByteArray assinatura = QByteArray::fromBase64(AssinaturaBase64.trimmed());
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  EVP_PKEY* k = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(bio);
  if (!k) return false;
  bool ok = false;
  if (EVP_PKEY_get_id(k) == EVP_PKEY_ED25519) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, k) == 1 &&
         EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()), size_t(assinatura.size()),
                          reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size())) == 1;
    EVP_MD_CTX_free(ctx);
  }
  EVP_PKEY_free(k);
  return ok;
}

void DescompactaPacote(const QString& Pacote, const QString& Pasta)
{
  Zip zip(Pacote);
  const zip_int64_t n = zip_get_num_entries(zip.z_, 0);
  struct Entrada {
    zip_uint64_t indice;
    QString caminho;
    bool pasta;
    mode_t modo;
  };
  std::vector<Entrada> entradas;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(zip.z_, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      throw bv::Exception(QStringLiteral("Entrada ilegível no pacote"));
    const QString nome = QString::fromUtf8(st.name);
    const QString caminho = CaminhoSeguro(nome);
    if (caminho.isEmpty()) throw bv::Exception(QStringLiteral("Entrada fora da pasta no pacote: ") + nome);
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    mode_t modo = 0644;
    if (zip_file_get_external_attributes(zip.z_, zip_uint64_t(i), 0, &sistema, &atributos) == 0 &&
        sistema == ZIP_OPSYS_UNIX) {
      const mode_t m = mode_t(atributos >> 16);
      if (S_ISLNK(m)) throw bv::Exception(QStringLiteral("Link no pacote: ") + nome);
      if (m != 0 && !S_ISREG(m) && !S_ISDIR(m)) throw bv::Exception(QStringLiteral("Entrada especial no pacote: ") + nome);
      if (m & 0777) modo = m & 0755;
    }
    entradas.push_back({zip_uint64_t(i), caminho, nome.endsWith(QLatin1Char('/')), modo});
  }
  // Everything is unpacked beside its place first; a failure leaves the folder as it was.
  const QString temporaria = Pasta + QStringLiteral("/.atualizacao-") + QString::number(getpid());
  QDir(temporaria).removeRecursively();
  if (!QDir().mkpath(temporaria)) throw bv::Exception(QStringLiteral("Não foi possível criar ") + temporaria);
  struct Limpa {
    QString p;
    ~Limpa() { QDir(p).removeRecursively(); }
  } limpa{temporaria};
  QStringList arquivos;
  for (const Entrada& e : entradas) {
    const QString destino = temporaria + QLatin1Char('/') + e.caminho;
    if (e.pasta) {
      QDir().mkpath(destino);
      continue;
    }
    QDir().mkpath(QFileInfo(destino).absolutePath());
    zip_file_t* f = zip_fopen_index(zip.z_, e.indice, 0);
    if (!f) throw bv::Exception(QStringLiteral("Entrada ilegível no pacote: ") + e.caminho);
    QFile saida(destino);
    bool ok = saida.open(QIODevice::WriteOnly);
    char buf[64 * 1024];
    zip_int64_t lidos = 0;
    while (ok && (lidos = zip_fread(f, buf, sizeof buf)) > 0) ok = saida.write(buf, lidos) == lidos;
    zip_fclose(f);
    saida.close();
    if (!ok || lidos < 0) throw bv::Exception(QStringLiteral("Falha ao descompactar ") + e.caminho);
    ::chmod(QFile::encodeName(destino).constData(), e.modo);
    arquivos << e.caminho;
  }
  for (const QString& a : arquivos) {
    const QString final = Pasta + QLatin1Char('/') + a;
    QDir().mkpath(QFileInfo(final).absolutePath());
    if (QFileInfo::exists(final) && !QFile::remove(final))
      throw bv::Exception(QStringLiteral("Não foi possível substituir ") + final);
    if (!QFile::rename(temporaria + QLatin1Char('/') + a, final))
      throw bv::Exception(QStringLiteral("Não foi possível instalar ") + final);
  }
}

namespace {

// An older signed package is still a package with known faults: only a newer updater is installed, or
// the version the operator asked for by name, or the one refresh of an updater below version 13 (the
// same version again). The package is read in a folder of its own, never over the installed updater.
void VerificaVersaoDoPacote(const QString& Pacote, int VersaoInstalada)
{
  const QString pasta = PastaPrograma() + QStringLiteral("/.versao-") + QString::number(getpid());
  QDir(pasta).removeRecursively();
  struct Limpa {
    QString p;
    ~Limpa() { QDir(p).removeRecursively(); }
  } limpa{pasta};
  if (!QDir().mkpath(pasta)) throw bv::Exception(QStringLiteral("Não foi possível criar ") + pasta);
  DescompactaPacote(Pacote, pasta);
  int versao = -1;
  QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    TArquivoInfo i(it.next());
    if (i.ProductName() == kAtualizador) versao = std::max(versao, i.Versao());
  }
  if (versao < 0) throw bv::Exception(QStringLiteral("Pacote sem o atualizador: ") + E().enderecoPacote);
  const int pedida = ConfigAtualizacaoAPI().VersaoPedida;
  const bool renovacao = VersaoInstalada < kVersaoMinima && versao == VersaoInstalada;
  if (versao <= VersaoInstalada && !renovacao && versao != pedida)
    throw bv::Exception(QStringLiteral("Pacote do atualizador na versão %1 recusado: a instalada é a %2 "
                                       "(uma versão anterior só é instalada quando pedida pelo nome)")
                            .arg(versao)
                            .arg(VersaoInstalada));
}

} // namespace

void InstalaAtualizador(const QString& Arquivo)
{
  // 1. The current updater is set aside under a name of its own.
  QString afastado, original;
  int versaoInstalada = 0;
  {
    QStringList candidatos;
    for (const QString& f : ArquivosDaPasta()) {
      if (!QFileInfo(f).isExecutable()) continue;
      TArquivoInfo i(f);
      const bool doSistema = i.CompanyName().toUpper().contains(u"BRIVANT") || i.ProductName().toUpper().startsWith(u"TALISCOPE");
      if (doSistema && i.ProductName() == kAtualizador) candidatos << f;
    }
    QString escolhido = candidatos.isEmpty() ? QString() : candidatos.first();
    for (const QString& c : candidatos)
      if (NomeEProduto(c, kAtualizador)) {
        escolhido = c;
        break;
      }
    if (!escolhido.isEmpty()) {
      TArquivoInfo i(escolhido);
      versaoInstalada = i.Versao();
      const QString base = escolhido + QLatin1Char('_') + i.ProductName() + QLatin1Char('_') + QString::number(i.Versao());
      for (int n = 0; n <= 999 && afastado.isEmpty(); ++n) {
        const QString nome = n == 0 ? base : base + QLatin1Char('_') + QString::number(n);
        if (!QFileInfo::exists(nome)) afastado = nome;
      }
      if (!afastado.isEmpty() && QFile::rename(escolhido, afastado))
        original = escolhido;
      else
        afastado.clear();
    }
  }
  // 2. Only a package signed by the installation's key is unpacked.
  bool instalou = false;
  try {
    const QString chave = BesideProgram(ConfigAtualizacaoAPI().ChavePublica);
    if (chave.isEmpty()) throw bv::Exception(QStringLiteral("Nenhuma chave de assinatura de pacotes na instalação"));
    { const Zip valido(Arquivo); } // a zip archive at all
    bv::net::RequisicaoHttps req;
    req.Url = E().enderecoPacote + QStringLiteral(".sig");
    req.CaCertificados = BesideProgram(ConfigAtualizacaoAPI().Ca);
    req.TempoLimiteMs = ConfigAtualizacaoAPI().TempoRespostaMs;
    const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
    if (r.Status != 200 || !AssinaturaValida(Arquivo, r.Corpo, chave))
      throw bv::Exception(QStringLiteral("Pacote do atualizador sem assinatura válida: ") + E().enderecoPacote);
    VerificaVersaoDoPacote(Arquivo, versaoInstalada);
    DescompactaPacote(Arquivo, PastaPrograma());
    instalou = true;
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("InstalaAtualizador"), bv::ExceptionMessage(e));
  }
  // An unverified package is not kept either.
  QFile::remove(Arquivo);
  if (!instalou) {
    // 3. The set-aside updater gets its name back.
    if (!original.isEmpty() && !QFileInfo::exists(original)) QFile::rename(afastado, original);
    Status(QStringLiteral("Falha ao baixar a atualização."));
    return;
  }
  // 4. The new updater is looked for and started.
  if (!afastado.isEmpty()) QFile::remove(afastado);
  ++E().instalacoes;
  ChamaAtualizador();
}

QString VersaoPrograma()
{
  try {
    TArquivoInfo programa(Executavel());
    return programa.Description() + QStringLiteral(" : ") + QString::number(programa.Versao());
  } catch (...) {
    return {};
  }
}

void LiberaAtualizacaoAPI()
{
  E().dm.reset();
  E().renovacaoAbaixoDe13 = false;
  E().instalacoes = 0;
  E().enderecoPacote.clear();
}

} // namespace bv::maint

TDMAtualizacaoAPI::TDMAtualizacaoAPI(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMAtualizacaoAPI"));
  if (bv::maint::ganchos::NovoStatusAtualizacao) FStatusAtualizacaoAPI = bv::maint::ganchos::NovoStatusAtualizacao();
  CDownload1.OnIniciaDownload = [this](const QString& n, qint64 t) { CDownload1IniciaDownload(n, t); };
  CDownload1.OnRecebeDados = [this](const QString& n, int v, qint64 p) { CDownload1RecebeDados(n, v, p); };
  CDownload1.OnTerminarDownload = [this](bool c, bool s, const QString& a) { CDownload1TerminarDownload(c, s, a); };
}

void TDMAtualizacaoAPI::CDownload1IniciaDownload(const QString&, qint64 TamanhoTotal)
{
  if (!FStatusAtualizacaoAPI) return;
  FStatusAtualizacaoAPI->SetPosicao(0);
  FStatusAtualizacaoAPI->SetMaximo(int(std::min<qint64>(TamanhoTotal, INT_MAX)));
  FStatusAtualizacaoAPI->Mostrar();
}

void TDMAtualizacaoAPI::CDownload1RecebeDados(const QString&, int Velocidade, qint64 Progresso)
{
  if (!FStatusAtualizacaoAPI) return;
  FStatusAtualizacaoAPI->SetPosicao(int(std::min<qint64>(Progresso, INT_MAX)));
  FStatusAtualizacaoAPI->SetStatus(QStringLiteral("Velocidade: %1 KB/s").arg(Velocidade));
}

void TDMAtualizacaoAPI::CDownload1TerminarDownload(bool Cancelado, bool Sucesso, const QString& ArquivoBaixado)
{
  if (FStatusAtualizacaoAPI) FStatusAtualizacaoAPI->Ocultar();
  if (!Cancelado && Sucesso && !ArquivoBaixado.isEmpty())
    bv::maint::InstalaAtualizador(ArquivoBaixado);
  else if (FStatusAtualizacaoAPI)
    FStatusAtualizacaoAPI->SetStatus(QStringLiteral("Falha ao baixar a atualização."));
}
