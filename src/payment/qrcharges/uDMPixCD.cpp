#include "payment/qrcharges/uDMPixCD.h"

#include "payment/qrcharges/uPspDemonstracao.h"
#include "pix/KitPIXPSPs.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/Exceptions.h"

#include <QFileInfo>

using namespace kit::pix;

namespace {
template <class P>
std::function<std::unique_ptr<TKitPSP>()> Cria()
{
  return [] { return std::unique_ptr<TKitPSP>(std::make_unique<P>()); };
}
} // namespace

std::vector<TProvedorPix> ProvedoresPix()
{
  return {
      {QStringLiteral("Banco do Brasil"), Cria<TKitPSPBancoDoBrasil>(), true, true,
       [](TKitPSP& p, const TConfiguracaoPix& c) {
         static_cast<TKitPSPBancoDoBrasil&>(p).DeveloperApplicationKey = c.Developerapplicationkey;
       }},
      {QStringLiteral("Itaú"), Cria<TKitPSPItau>(), true, false, nullptr},
      {QStringLiteral("Santander"), Cria<TKitPSPSantander>(), false, true,
       [](TKitPSP& p, const TConfiguracaoPix& c) {
         auto& s = static_cast<TKitPSPSantander&>(p);
         s.SetConsumerKey(c.Consumerkey.isEmpty() ? c.Clientid : c.Consumerkey);
         s.SetConsumerSecret(c.Consumersecret.isEmpty() ? c.Clientsecret : c.Consumersecret);
       }},
      {QStringLiteral("Sicredi"), Cria<TKitPSPSicredi>(), true, false, nullptr},
      {QStringLiteral("Sicoob"), Cria<TKitPSPSicoob>(), false, false, nullptr},
      {QStringLiteral("PagSeguro"), Cria<TKitPSPPagSeguro>(), true, false, nullptr},
      {QStringLiteral("Bradesco"), Cria<TKitPSPBradesco>(), true, true, nullptr},
      {QStringLiteral("Inter"), Cria<TKitPSPInter>(), true, false, nullptr},
      {QStringLiteral("Mercado Pago"), Cria<TKitPSPMercadoPago>(), false, false,
       [](TKitPSP& p, const TConfiguracaoPix& c) { static_cast<TKitPSPMercadoPago&>(p).SetAccessToken(c.AccessToken); }},
      // The demo shop's stand-in (scripts/run.sh).
      {QStringLiteral("PSP Demonstração"), [] { return CriaPspDemonstracao(bv::os::PastaExecutavel()); }, true, false,
       nullptr},
  };
}

TDMPixCD::TDMPixCD(std::vector<TProvedorPix> Provedores) : provedores_(std::move(Provedores))
{
  KitPixCD1.DadosAutomacao.NomeSoftwareHouse = QStringLiteral("Projeto Kit");
  KitPixCD1.DadosAutomacao.NomeAplicacao = QStringLiteral("KitPIXCDTeste");
  KitPixCD1.DadosAutomacao.VersaoAplicacao = QStringLiteral("1.0");
}

TDMPixCD::~TDMPixCD()
{
  KitPixCD1.SetPSP(nullptr);
}

namespace {

// A certificate file the settings name: a plain file name inside the folder, readable.
QString ArquivoLegivel(const QString& caminho)
{
  const QFileInfo f(caminho);
  if (!f.isFile() || !f.isReadable())
    throw bv::Exception(QStringLiteral("Arquivo de certificado PIX não encontrado ou sem leitura: ") + caminho);
  return caminho;
}

} // namespace

TKitPSP* TDMPixCD::ConfiguraPSP(const TConfiguracaoPix& Config, const QString& PastaCertificados)
{
  KitPixCD1.SetPSP(nullptr);
  psp_.reset();
  erro_.clear();
  const TProvedorPix* prov = nullptr;
  for (const TProvedorPix& p : provedores_)
    if (p.Nome == Config.Psp) {
      prov = &p;
      break;
    }
  if (!prov) {
    erro_ = QStringLiteral("PSP não configurado: \"") + Config.Psp + QStringLiteral("\"");
    return nullptr;
  }
  if (!prov->Cria) {
    erro_ = QStringLiteral("PSP sem integração neste programa: ") + prov->Nome;
    return nullptr;
  }
  std::unique_ptr<TKitPSP> psp;
  try {
    psp = prov->Cria();
  } catch (const std::exception& e) {
    erro_ = bv::ExceptionMessage(e);
    return nullptr;
  }
  psp->NomeComponente = prov->Nome;
  // An invalid key raises to the caller ("Chave Inválida: ...").
  psp->SetChavePIX(Config.Chavepix);
  psp->SetClientID(Config.Clientid);
  if (prov->ClientSecret) psp->SetClientSecret(Config.Clientsecret);
  if (auto* cert = dynamic_cast<TKitPSPCertificate*>(psp.get())) {
    try {
      if (prov->PFX) {
        if (!Config.Arqpfx.isEmpty()) {
          cert->SetArquivoPFX(ArquivoLegivel(Config.CaminhoPFX(PastaCertificados)));
          cert->SetSenhaPFX(Config.Senhapfx.toLocal8Bit());
        }
      } else {
        if (!Config.Arqchaveprivada.isEmpty())
          cert->SetArquivoChavePrivada(ArquivoLegivel(Config.CaminhoChavePrivada(PastaCertificados)));
        if (!Config.Arqcertificado.isEmpty())
          cert->SetArquivoCertificado(ArquivoLegivel(Config.CaminhoCertificado_Pem_Cer(PastaCertificados)));
      }
    } catch (const std::exception& e) {
      erro_ = bv::ExceptionMessage(e);
      return nullptr;
    }
  }
  if (prov->Especificos) prov->Especificos(*psp, Config);
  psp_ = std::move(psp);
  KitPixCD1.SetPSP(psp_.get());
  return psp_.get();
}
