/*
 * Base behaviour shared by fiscal document components: configuration, error reporting, saving XML,
 * sending e-mail and finding schemas and service addresses. Configuracoes builds the settings on
 * first use and copies the connection values into FSSL, so most other work passes through it.
 * Service lookups go through LerServicoDeParams, which loads the services table, picks a versioned
 * key per section and may then adjust the version to the schema files on disk. The table and the
 * schema list are cached in the object between calls. Errors are offered to the OnGerarLog handler
 * first when they come from GerarException or Gravar; the other methods throw directly.
 */
#include "fiscal/nfe/signing/KitDFe.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

namespace kit {

TKitDFe::TKitDFe() : FSSL(std::make_unique<TDFeSSL>()) {}

TKitDFe::~TKitDFe()
{
  // Detaching through the setters takes this object out of both ligados_ lists, which would
  // otherwise keep a pointer to a destroyed component.
  SetMAIL(nullptr);
  SetIntegrador(nullptr);
}

TKitIntegrador::~TKitIntegrador()
{
  // The field is cleared directly, because SetIntegrador would erase from ligados_ while this loop
  // walks it.
  for (TKitDFe* c : ligados_) c->FIntegrador = nullptr;
}

void TKitDFe::SetIntegrador(TKitIntegrador* AIntegrador)
{
  // The early return keeps a component from being listed twice by the same integrator. Passing
  // null only detaches.
  if (AIntegrador == FIntegrador) return;
  if (FIntegrador) std::erase(FIntegrador->ligados_, this);
  FIntegrador = AIntegrador;
  if (FIntegrador) FIntegrador->ligados_.push_back(this);
}

TVUVoRura::~TVUVoRura()
{
  for (TKitDFe* c : ligados_) c->FMAIL = nullptr;
}

void TKitDFe::SetMAIL(TVUVoRura* AMail)
{
  if (AMail == FMAIL) return;
  if (FMAIL) std::erase(FMAIL->ligados_, this);
  FMAIL = AMail;
  if (FMAIL) FMAIL->ligados_.push_back(this);
}

TConfiguracoes& TKitDFe::Configuracoes()
{
  // The copy into FSSL below happens once, on the first call. Settings changed afterwards are not
  // carried over by this method.
  if (FPConfiguracoes) return *FPConfiguracoes;
  FPConfiguracoes = CriarConfiguracoes();
  TConfiguracoes& c = *FPConfiguracoes;
  TDFeSSL& ssl = *FSSL;
  ssl.SetURLPFX(c.Certificados().URLPFX());
  ssl.SetArquivoPFX(c.Certificados().ArquivoPFX());
  ssl.SetDadosPFX(c.Certificados().DadosPFX());
  ssl.SetNumeroSerie(c.Certificados().NumeroSerie());
  QByteArray senha = c.Certificados().Senha();
  ssl.SetSenha(senha);
  Apaga(senha);
  ssl.NameSpaceURI = GetNameSpaceURI();
  ssl.ProxyHost = c.WebServices().ProxyHost();
  ssl.ProxyPass = c.WebServices().ProxyPass();
  ssl.ProxyPort = c.WebServices().ProxyPort();
  ssl.ProxyUser = c.WebServices().ProxyUser();
  ssl.ArquivoCA = c.WebServices().ArquivoCA();
  ssl.TimeOut = c.WebServices().TimeOut();
  ssl.TimeOutPorThread = c.WebServices().TimeOutPorThread();
  ssl.SSLType = c.WebServices().SSLType();
  ssl.SetSSLCryptLib(c.Geral().SSLCryptLib());
  ssl.SetSSLHttpLib(c.Geral().SSLHttpLib());
  ssl.SetSSLXmlSignLib(c.Geral().SSLXmlSignLib());
  return c;
}

void TKitDFe::VerificarValidadeCertificado()
{
  const TCertificadosConf& c = Configuracoes().Certificados();
  // With no serial number, data or file to identify a certificate there is nothing to check, and
  // the method returns without asking FSSL for a date.
  if (c.NumeroSerie().isEmpty() && c.DadosPFX().isEmpty() && c.ArquivoPFX().isEmpty()) return;
  if (!c.VerificarValidade) return;
  const TDateTime venc = FSSL->CertDataVenc();
  // The full values are compared, while the message shows only the day.
  if (double(venc) < double(bv::Now()))
    throw EKitDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                           bv::ToQDateTime(venc).toString(QStringLiteral("dd/MM/yyyy")));
}

// ---------------------------------------------------------------------------------------------------------
// Logging and errors

void TKitDFe::FazerLog(const QString& Msg, bool& Tratado)
{
  // Reset before the handler runs, so an empty message or an absent handler counts as not handled
  // and the caller goes on to throw.
  Tratado = false;
  if (!Msg.isEmpty() && OnGerarLog) OnGerarLog(Msg, Tratado);
}

// Joins Msg and the text of E: "Erro ao salvar." with "disco cheio" gives both on separate lines,
// and an empty Msg leaves the text of E alone. It returns normally when the log handler marks the
// error as handled, so callers need a valid path after the call.
void TKitDFe::GerarException(const QString& Msg, const std::exception* E)
{
  QString texto = Msg;
  if (E) {
    const auto* bvE = dynamic_cast<const bv::Exception*>(E);
    const QString m = bvE ? bvE->Message() : QString::fromUtf8(E->what());
    texto = Msg.isEmpty() ? m : Msg + QStringLiteral("\r\n") + m;
  }
  bool tratado = false;
  FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
  if (!tratado) throw EKitDFeException(texto);
}

// ---------------------------------------------------------------------------------------------------------
// Saving files

bool TKitDFe::Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath, bool ConteudoEhUTF8)
{
  try {
    const QFileInfo info(NomeArquivo);
    const QString nome = info.fileName();
    if (nome.isEmpty()) throw EKitDFeException(QStringLiteral("Nome de arquivo não informado"));
    // The folder comes from NomeArquivo when it contains a slash, then from aPath, then from
    // PathSalvar: "notas/1.xml" goes to "notas" whatever aPath says.
    QString pasta = NomeArquivo.contains(u'/') ? info.path() : QString();
    if (pasta.isEmpty()) pasta = aPath;
    if (pasta.isEmpty()) pasta = Configuracoes().Arquivos().PathSalvar();
    pasta = PathWithDelim(pasta);

    QString conteudo = ConteudoXML;
    conteudo.remove(QStringLiteral("<-><->"));
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The output is encoded as UTF-8 below in either case; ConteudoEhUTF8 only decides whether
    // RemoveDeclaracao runs before the new declaration is put in front.
    if (!DeclaraUtf8(conteudo))
      conteudo = declaracao + (ConteudoEhUTF8 ? conteudo : RemoveDeclaracao(conteudo));
    if (!QDir(pasta).exists()) QDir().mkpath(pasta);
    QFile f(pasta + nome);
    const QByteArray bytes = conteudo.toUtf8();
    // A short write counts as a failure too. A folder that mkpath could not create also surfaces
    // here, as a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
      throw std::runtime_error(f.errorString().toStdString());
    return true;
  } catch (const EKitDFeException& e) {
    // Handled apart from other exceptions so that the message keeps its own wording, without the
    // "Erro ao salvar." prefix, and the same exception is rethrown.
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + e.Message(), tratado);
    if (!tratado) throw;
  } catch (const std::exception& e) {
    GerarException(QStringLiteral("Erro ao salvar."), &e);
  }
  // Reached only when the log handler marked the error as handled; false is then the caller's sole
  // sign that saving failed.
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// E-mail

void TKitDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                          const QStringList& sCC, const QStringList& Anexos, const QByteArray* StreamNFe,
                          const QString& NomeArq, const QStringList& sReplyTo, const QStringList& sBCC)
{
  if (!FMAIL) throw EKitDFeException(QStringLiteral("Componente VUVoRura não associado"));
  TVUVoRura& m = *FMAIL;
  // The mail component is shared and keeps its state between messages, so it is cleared before the
  // new recipient and subject go in.
  m.Clear();
  m.AddAddress(sPara);
  m.SetSubject(sAssunto);
  if (!sMensagem.isEmpty()) {
    const QString corpo = sMensagem.join(QStringLiteral("\r\n"));
    m.SetBody(corpo);
    // The plain alternative is the body with its tags cut out: "<b>Oi</b>" becomes "Oi". Character
    // references such as "&amp;" stay as written.
    QString simples = corpo;
    simples.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    m.SetAltBody(simples);
  }
  m.ClearAttachments();
  if (StreamNFe) m.AddAttachment(*StreamNFe, NomeArq);
  for (const QString& a : Anexos) m.AddAttachmentFile(a);
  for (const QString& e : sCC) m.AddCC(e);
  for (const QString& e : sBCC) m.AddBCC(e);
  for (const QString& e : sReplyTo) m.AddReplyTo(e);
  m.Send();
}

// ---------------------------------------------------------------------------------------------------------
// Schema files

QString TKitDFe::NomeSchemaDoServico(const QString&) const { return {}; }

QString TKitDFe::VersaoDoNomeSchema(const QString& NomeArquivo) const
{
  // With "_v" as separator, "nfe_v4.00.xsd" gives "4.00". A name without the separator gives an
  // empty text, which TextoParaVersao turns into 0.
  const qsizetype p = NomeArquivo.indexOf(FPSeparadorVersaoSchema);
  if (p < 0) return {};
  const qsizetype ini = p + FPSeparadorVersaoSchema.size();
  const qsizetype fim = NomeArquivo.indexOf(QLatin1String(".xsd"), ini);
  return fim < 0 ? NomeArquivo.mid(ini) : NomeArquivo.mid(ini, fim - ini);
}

QString TKitDFe::VersaoParaTexto(double Versao) const
{
  // Two decimals match the form used in schema file names: 4 becomes "4.00".
  return Versao <= 0 ? QString() : QString::number(Versao, 'f', 2);
}

// Accepts a comma or a point, so " 3,10 " gives 3.1. Text that is not a number gives 0, which the
// searches here treat as no version.
double TKitDFe::TextoParaVersao(const QString& Texto) const
{
  QString t = Texto.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0;
}

// Versao is both the version wanted and the one found. An exact file leaves it as it was;
// otherwise it becomes the highest lower version available, or 0 with an empty ArquivoSchema. An
// empty NomeSchema leaves both arguments untouched.
void TKitDFe::LocalizarArquivoSchema(const QString& NomeSchema, double& Versao, QString& ArquivoSchema)
{
  if (NomeSchema.isEmpty()) return;
  ArquivoSchema.clear();
  const QString pasta = Configuracoes().Arquivos().PathSchemas();
  // The folder listing is kept until the folder setting changes, so files added to the same folder
  // later are not noticed while the list is filled.
  if (pasta != FPathSchemas) {
    FListaDeSchemas.clear();
    FPathSchemas = pasta;
  }
  if (FListaDeSchemas.isEmpty()) {
    FListaDeSchemas = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files);
    if (FListaDeSchemas.isEmpty())
      throw EKitDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + pasta);
    FListaDeSchemas.sort();
  }
  // Version 0 asks for the file without a version suffix.
  const QString candidato = Versao != 0 ? NomeSchema + FPSeparadorVersaoSchema + VersaoParaTexto(Versao) +
                                              QStringLiteral(".xsd")
                                        : NomeSchema + QStringLiteral(".xsd");
  for (const QString& s : FListaDeSchemas)
    if (s.compare(candidato, Qt::CaseInsensitive) == 0) {
      ArquivoSchema = PathWithDelim(pasta) + s;
      return;
    }
  // With files for 2.00, 3.10 and 4.00, a request for 3.50 settles on 3.10. Unlike the exact match
  // above, the prefix test here respects letter case.
  double melhor = 0;
  if (Versao > 0) {
    const QString prefixo = NomeSchema + FPSeparadorVersaoSchema;
    for (const QString& s : FListaDeSchemas) {
      if (!s.startsWith(prefixo)) continue;
      const double v = TextoParaVersao(VersaoDoNomeSchema(s));
      if (v > 0 && v > melhor && v <= Versao) {
        ArquivoSchema = PathWithDelim(pasta) + s;
        melhor = v;
      }
    }
  }
  Versao = melhor;
}

// ---------------------------------------------------------------------------------------------------------
// The services table

namespace {

// The size and modification time of a file; empty when it does not exist.
QString MarcaDoArquivo(const QString& arquivo)
{
  if (arquivo.isEmpty()) return {};
  const QFileInfo f(arquivo);
  if (!f.exists()) return {};
  // Using both values lets a rewrite of equal length show through its time.
  return QString::number(f.size()) + u'/' + QString::number(f.lastModified().toMSecsSinceEpoch());
}

} // namespace

void TKitDFe::CarregarParamsServicos(bool ApenasSeNecessario)
{
  TConfiguracoes& c = Configuracoes();
  TWebServicesConf& ws = c.WebServices();
  const QString arquivo = c.Arquivos().IniServicos();
  // The same list as last time compares by its shared data, without a look at its lines.
  if (ApenasSeNecessario && FPIniParamsCarregado && arquivo == FPIniParamsArquivo &&
      std::as_const(ws.Params) == std::as_const(FPIniParamsTexto)) {
    // A mark exists only when the lines came from LerParams. Without one they were already in
    // ws.Params, and changes to the file do not replace them.
    if (!FPIniParamsMarca || MarcaDoArquivo(arquivo) == *FPIniParamsMarca) return;
    ws.Params.clear(); // the file changed since it was read
  }
  FPIniParamsMarca.reset();
  if (ws.Params.isEmpty() || (ws.Params.size() == 1 && ws.Params.first().trimmed().isEmpty())) {
    // Taken before reading, so a change made during the read yields a different mark next time and
    // forces a reload.
    const QString marca = MarcaDoArquivo(arquivo);
    ws.LerParams();
    FPIniParamsMarca = marca;
  }
  FPIniParams = bv::ini::TMemIniFile(arquivo);
  FPIniParams.SetStrings(ws.Params);
  FPIniParamsTexto = ws.Params;
  FPIniParamsArquivo = arquivo;
  FPIniParamsCarregado = true;
}

// Looks for keys formed as service, underscore, version, and takes the highest not above Versao:
// with ENVIO_2.00 and ENVIO_4.00, asking for 3.10 reads ENVIO_2.00. Failing that it reads the bare
// service name and sets Versao to 0. A missing section leaves Versao unchanged and URL empty.
void TKitDFe::LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                      QString& URL)
{
  URL.clear();
  CarregarParamsServicos(true);
  if (!FPIniParams.SectionExists(NomeSessao)) return;
  const QString prefixo = NomeServico.toUpper() + u'_';
  const QString exata = prefixo + QString::number(Versao, 'f', 2);
  QString escolhida;
  double melhor = 0;
  if (!FPIniParams.ReadString(NomeSessao, exata).isEmpty()) {
    melhor = Versao;
    escolhida = exata;
  }
  if (melhor == 0) {
    for (const QString& chave : FPIniParams.ReadSection(NomeSessao)) {
      const QString k = chave.toUpper();
      if (!k.startsWith(prefixo)) continue;
      const double v = TextoParaVersao(k.mid(prefixo.size()));
      if (melhor < v && v <= Versao) {
        escolhida = k;
        melhor = v;
      }
    }
  }
  Versao = melhor;
  URL = melhor > 0 ? FPIniParams.ReadString(NomeSessao, escolhida) : FPIniParams.ReadString(NomeSessao, NomeServico);
}

void TKitDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                                 QString& SoapAction)
{
  if (ModeloDFe.isEmpty()) throw EKitDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
  if (UF.isEmpty()) throw EKitDFeException(QStringLiteral("UF não pode ser vazia"));
  CarregarParamsServicos(true);
  const QString recurso = Configuracoes().WebServices().ResourceName;
  QString sessao = ModeloDFe + u'_' + UF + u'_' + (TipoAmbiente == taHomologacao ? u'H' : u'P');
  double v = Versao;
  // The three lookups share v, so the version found for the URL becomes the ceiling for Servico,
  // and that result the ceiling for SoapAction. The session's WSDL and SoapAction entries name the
  // sections to search. Capturing by reference makes each call use the current sessao.
  auto busca = [&] {
    LerServicoChaveDeParams(sessao, NomeServico, v, URL);
    LerServicoChaveDeParams(FPIniParams.ReadString(sessao, QStringLiteral("WSDL")), NomeServico, v, Servico);
    LerServicoChaveDeParams(FPIniParams.ReadString(sessao, QStringLiteral("SoapAction")), NomeServico, v,
                            SoapAction);
  };
  busca();
  QStringList visitadas;
  // Follows the "Usar" entry from section to section until a URL turns up. The visited list ends a
  // loop such as A to B to A with an exception.
  while (URL.isEmpty()) {
    if (visitadas.contains(sessao, Qt::CaseInsensitive))
      throw EKitDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\"")
                                 .arg(sessao, recurso));
    visitadas << sessao;
    if (!FPIniParams.SectionExists(sessao))
      throw EKitDFeException(
          QStringLiteral("Sessão \"%1\", não encontrada no arquivo \"%2\"").arg(sessao, recurso));
    const QString usar = FPIniParams.ReadString(sessao, QStringLiteral("Usar"));
    if (usar.isEmpty())
      throw EKitDFeException(QStringLiteral("URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo \"%3\"")
                                 .arg(NomeServico, sessao, recurso));
    sessao = usar;
    // The failed search may have lowered v to 0, which would restrict the next section to its
    // unversioned key.
    v = Versao;
    busca();
  }
  const QString schema = NomeSchemaDoServico(NomeServico);
  if (!schema.isEmpty()) {
    // The schema search starts from the version requested, not from the one found for the URL, and
    // a positive result takes precedence over v.
    double r = Versao;
    QString arquivo;
    LocalizarArquivoSchema(schema, r, arquivo);
    if (r > 0) v = r;
  }
  // An address found under an unversioned key can leave v at 0; the caller's version then stands.
  if (v > 0) Versao = v;
}

void TKitDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double& Versao, QString& URL)
{
  QString servico, soapAction;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, soapAction);
}

bool TKitDFe::EnderecoConfirmado(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico)
{
  CarregarParamsServicos(true);
  const QString sessao = ModeloDFe + u'_' + UF + u'_' + (TipoAmbiente == taHomologacao ? u'H' : u'P');
  // Only the section of this state is consulted, without following "Usar". A missing entry splits
  // into one empty text, so a named service counts as confirmed.
  const QStringList chaves = FPIniParams.ReadString(sessao, QStringLiteral("NaoConfirmado")).split(u',');
  for (const QString& chave : chaves)
    if (chave.trimmed().compare(NomeServico, Qt::CaseInsensitive) == 0) return false;
  return true;
}

// Works on a copy of VersaoBase and still needs an address: when no URL can be found it throws
// instead of returning a version.
double TKitDFe::LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double VersaoBase)
{
  double v = VersaoBase;
  QString url;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
  return v;
}

// The version matched along with the URL is dropped here; LerVersaoDeParams with the same
// arguments returns it.
QString TKitDFe::LerURLDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                const QString& NomeServico, double VersaoBase)
{
  double v = VersaoBase;
  QString url;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
  return url;
}

} // namespace kit
