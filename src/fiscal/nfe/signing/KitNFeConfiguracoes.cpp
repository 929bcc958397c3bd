/*
 * Copies, normalises and stores the NF-e and NFC-e settings, and works out the folders for
 * documents, voidings and events. Assign, GravarIni and LerIni run the base class first and then
 * handle this level's own fields. The ini methods ask the owning configuration for the section
 * name on each call and stop after the base part when it is empty. Model, CSC id and CSC pass
 * through their setters when copied or read, so derived and trimmed forms stay right. A new stored
 * setting has to be added to all three methods of its class, or it is lost on a copy or a reload.
 */
#include "fiscal/nfe/signing/KitNFeConfiguracoes.h"

#include "fiscal/nfe/signing/KitDFe.h"

#include <QDir>

namespace kit {

// Model and numeric code change together here, so code that writes FModeloDF directly would leave
// ModeloDFCodigo behind. The code is parsed from the model's text; a text that is no number gives
// 0.
void TGeralConfNFe::SetModeloDF(TpcnModeloDF v)
{
  FModeloDF = v;
  FModeloDFCodigo = ModeloDFToStr(v).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString& v)
{
  // The id starts empty, so setting an empty one ends here and it stays empty instead of becoming
  // "000000".
  if (v == FIdCSC) return;
  bool ok = false;
  // An Integer: a number beyond its range is no valid number either.
  const int n = v.trimmed().toInt(&ok);
  QString r = QString::number(ok ? n : 0);
  // Short numbers are padded on the left and long ones keep their first six digits: "12" gives
  // "000012", "abc" gives "000000", "1234567" gives "123456".
  r = r.size() < 6 ? r.rightJustified(6, u'0') : r.left(6);
  FIdCSC = r;
}

void TGeralConfNFe::SetCSC(const QString& v)
{
  if (v == FCSC) return;
  FCSC = v.trimmed();
}

void TGeralConfNFe::Assign(const TGeralConf& De)
{
  TGeralConf::Assign(De);
  // A source of the plain base type is accepted too: the common part is copied and the fields of
  // this class keep their values.
  if (const auto* n = dynamic_cast<const TGeralConfNFe*>(&De)) {
    SetModeloDF(n->ModeloDF());
    VersaoDF = n->VersaoDF;
    AtualizarXMLCancelado = n->AtualizarXMLCancelado;
    SetIdCSC(n->IdCSC());
    SetCSC(n->CSC());
    VersaoQRCode = n->VersaoQRCode;
    CamposFatObrigatorios = n->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = n->ForcarGerarTagRejeicao938;
    ForcarGerarTagRejeicao906 = n->ForcarGerarTagRejeicao906;
  }
}

void TArquivosConfNFe::Assign(const TArquivosConf& De)
{
  TArquivosConf::Assign(De);
  if (const auto* n = dynamic_cast<const TArquivosConfNFe*>(&De)) {
    EmissaoPathNFe = n->EmissaoPathNFe;
    SalvarEvento = n->SalvarEvento;
    SalvarApenasNFeProcessadas = n->SalvarApenasNFeProcessadas;
    NormatizarMunicipios = n->NormatizarMunicipios;
    PathNFe = n->PathNFe;
    PathInu = n->PathInu;
    PathEvento = n->PathEvento;
    PathArquivoMunicipios = n->PathArquivoMunicipios;
  }
}

QString TArquivosConfNFe::GetPathNFe(TDateTime Data, const QString& CNPJ, const QString& IE, int Modelo)
{
  QString modelo;
  switch (Modelo) {
  case 0: modelo = fpConfiguracoes->Owner() ? fpConfiguracoes->Owner()->GetNomeModeloDFe() : QStringLiteral("NFe"); break;
  case 55: modelo = QStringLiteral("NFe"); break;
  case 65: modelo = QStringLiteral("NFCe"); break;
  default: break;
  }
  // Only documents fall back to the general save folder when their own is empty. The model text
  // goes in twice, as folder literal and as model.
  return GetPath(PathNFe.isEmpty() ? PathSalvar() : PathNFe, modelo, CNPJ, IE, Data, modelo);
}

QString TArquivosConfNFe::GetPathInu(const QString& CNPJ, const QString& IE, const QString& AModelo)
{
  return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, 0, AModelo);
}

QString TArquivosConfNFe::GetPathEvento(TKitTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        TDateTime Data)
{
  QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data);
  if (AdicionarLiteral) dir = PathWithDelim(dir) + TpEventoToNome(tipoEvento);
  // The event's name is appended after GetPath has returned, so the final folder is created here.
  // The path is returned even if the creation fails.
  if (!QDir(dir).exists()) QDir().mkpath(dir);
  return dir;
}

TConfiguracoesNFe::TConfiguracoesNFe(TKitDFe* AOwner) : TConfiguracoes(AOwner)
{
  FPSessaoIni = QStringLiteral("NFe");
  WebServices().ResourceName = QStringLiteral("DEDaZEdUvuvizuz");
}

} // namespace kit

namespace kit {

void TGeralConfNFe::GravarIni(bv::ini::TIniFile& AIni) const
{
  TGeralConf::GravarIni(AIni);
  const QString s = fpConfiguracoes->SessaoIni();
  if (s.isEmpty()) return;
  AIni.WriteString(s, QStringLiteral("IdCSC"), FIdCSC);
  // Enumerations are stored as their own numbers, so renumbering the enumerators would change the
  // meaning of existing ini files. This is not the 55 or 65 of ModeloDFCodigo.
  AIni.WriteInteger(s, QStringLiteral("ModeloDF"), FModeloDF);
  AIni.WriteInteger(s, QStringLiteral("VersaoDF"), VersaoDF);
  AIni.WriteBool(s, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  AIni.WriteInteger(s, QStringLiteral("VersaoQRCode"), VersaoQRCode);
  AIni.WriteBool(s, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  // The key differs from the field's name; LerIni reads the same key, so both must change
  // together.
  AIni.WriteInteger(s, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938);
  AIni.WriteInteger(s, QStringLiteral("ForcarGerarTagRejeicao906"), ForcarGerarTagRejeicao906);
}

// The current value is the default of each read, so a missing key leaves the setting as it was.
void TGeralConfNFe::LerIni(const bv::ini::TIniFile& AIni)
{
  TGeralConf::LerIni(AIni);
  const QString s = fpConfiguracoes->SessaoIni();
  if (s.isEmpty()) return;
  SetIdCSC(AIni.ReadString(s, QStringLiteral("IdCSC"), FIdCSC));
  // A missing key keeps the CSC in memory, while a key that is present but empty clears it.
  if (AIni.ValueExists(s, QStringLiteral("CSC"))) SetCSC(AIni.ReadString(s, QStringLiteral("CSC")));
  SetModeloDF(TpcnModeloDF(AIni.ReadInteger(s, QStringLiteral("ModeloDF"), FModeloDF)));
  VersaoDF = TpcnVersaoDF(AIni.ReadInteger(s, QStringLiteral("VersaoDF"), VersaoDF));
  AtualizarXMLCancelado = AIni.ReadBool(s, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  VersaoQRCode = TpcnVersaoQrCode(AIni.ReadInteger(s, QStringLiteral("VersaoQRCode"), VersaoQRCode));
  CamposFatObrigatorios = AIni.ReadBool(s, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 =
      TForcarGeracaoTag(AIni.ReadInteger(s, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938));
  ForcarGerarTagRejeicao906 =
      TForcarGeracaoTag(AIni.ReadInteger(s, QStringLiteral("ForcarGerarTagRejeicao906"), ForcarGerarTagRejeicao906));
}

void TArquivosConfNFe::GravarIni(bv::ini::TIniFile& AIni)
{
  TArquivosConf::GravarIni(AIni);
  const QString s = fpConfiguracoes->SessaoIni();
  if (s.isEmpty()) return;
  AIni.WriteBool(s, QStringLiteral("SalvarEvento"), SalvarEvento);
  AIni.WriteBool(s, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  AIni.WriteBool(s, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  AIni.WriteBool(s, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  AIni.WriteString(s, QStringLiteral("PathNFe"), PathNFe);
  AIni.WriteString(s, QStringLiteral("PathInu"), PathInu);
  AIni.WriteString(s, QStringLiteral("PathEvento"), PathEvento);
  AIni.WriteString(s, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// As on the general side, missing keys keep the current values, so an older or partial ini can be
// read over a configured object.
void TArquivosConfNFe::LerIni(const bv::ini::TIniFile& AIni)
{
  TArquivosConf::LerIni(AIni);
  const QString s = fpConfiguracoes->SessaoIni();
  if (s.isEmpty()) return;
  SalvarEvento = AIni.ReadBool(s, QStringLiteral("SalvarEvento"), SalvarEvento);
  SalvarApenasNFeProcessadas = AIni.ReadBool(s, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  EmissaoPathNFe = AIni.ReadBool(s, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  NormatizarMunicipios = AIni.ReadBool(s, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  PathNFe = AIni.ReadString(s, QStringLiteral("PathNFe"), PathNFe);
  PathInu = AIni.ReadString(s, QStringLiteral("PathInu"), PathInu);
  PathEvento = AIni.ReadString(s, QStringLiteral("PathEvento"), PathEvento);
  PathArquivoMunicipios = AIni.ReadString(s, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

} // namespace kit
