#include "fiscal/nfe/signing/KitNFeConfiguracoes.h"

#include "fiscal/nfe/signing/KitDFe.h"

#include <QDir>

namespace kit {

void TGeralConfNFe::SetModeloDF(TpcnModeloDF v)
{
  FModeloDF = v;
  FModeloDFCodigo = ModeloDFToStr(v).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString& v)
{
  if (v == FIdCSC) return;
  bool ok = false;
  const qlonglong n = v.trimmed().toLongLong(&ok);
  QString r = QString::number(ok ? n : 0);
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
  if (!QDir(dir).exists()) QDir().mkpath(dir);
  return dir;
}

TConfiguracoesNFe::TConfiguracoesNFe(TKitDFe* AOwner) : TConfiguracoes(AOwner)
{
  FPSessaoIni = QStringLiteral("NFe");
  WebServices().ResourceName = QStringLiteral("DEDaZEdUvuvizuz");
}

} // namespace kit
