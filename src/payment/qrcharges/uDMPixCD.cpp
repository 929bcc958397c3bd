/*
 * Lists the PIX providers and turns the stored settings into one configured provider attached to
 * the charge component. The object belongs to psp_ while the component gets a plain pointer, so it
 * is detached before the object is destroyed. ConfiguraPSP can be called again and attaches a new
 * provider only once it is fully configured. Its failures are left as text in erro_, except an
 * invalid key, which raises.
 */
#include "payment/qrcharges/uDMPixCD.h"

#include "frame/bvInstalacao.h"
#include "payment/qrcharges/uPspDemonstracao.h"
#include "pix/KitPIXPSPs.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/Exceptions.h"

#include <QFileInfo>

using namespace kit::pix;

std::vector<TProvedorPix> ProvedoresPix()
{
  std::vector<TProvedorPix> r = ProvedoresPSP();
  // The demo shop's stand-in (scripts/run.sh).
  r.push_back({QStringLiteral("PSP Demonstração"),
               [] { return CriaPspDemonstracao(bv::os::PastaExecutavel()); }, true, false});
  return r;
}

TDMPixCD::TDMPixCD(std::vector<TProvedorPix> Provedores) : provedores_(std::move(Provedores))
{
  KitPixCD1.DadosAutomacao.NomeSoftwareHouse = QStringLiteral("Projeto Kit");
  KitPixCD1.DadosAutomacao.NomeAplicacao = QStringLiteral("KitPIXCDTeste");
  KitPixCD1.DadosAutomacao.VersaoAplicacao = QStringLiteral("1.0");
  KitPixCD1.DadosAutomacao.CNPJSoftwareHouse = bv::app::ConfigInstalacao().PixCNPJSoftwareHouse;
}

TDMPixCD::~TDMPixCD()
{
  // Members are destroyed in reverse order, so psp_ goes before KitPixCD1, which would otherwise
  // be left pointing at a destroyed provider.
  KitPixCD1.SetPSP(nullptr);
}

namespace {

// A certificate file the settings name: a plain file name inside the folder, readable.
QString ArquivoLegivel(const QString& caminho)
{
  const QFileInfo f(caminho);
  // A folder fails isFile as well, and the message carries the path that was tried.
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
  const TProvedorPix* prov = ProvedorPSP(provedores_, Config.Psp);
  if (!prov) {
    erro_ = QStringLiteral("PSP não configurado: \"") + Config.Psp + QStringLiteral("\"");
    return nullptr;
  }
  // The name is known but has no factory, which is reported apart from an unknown name.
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
  TKitPSPConfiguracao c;
  c.Psp = prov->Nome;
  c.ChavePix = Config.Chavepix;
  c.ClientId = Config.Clientid;
  c.ClientSecret = Config.Clientsecret;
  c.ConsumerKey = Config.Consumerkey;
  c.ConsumerSecret = Config.Consumersecret;
  c.DeveloperApplicationKey = Config.Developerapplicationkey;
  c.AccessToken = Config.AccessToken;
  c.ComSegredo = prov->ClientSecret;
  c.PFX = prov->PFX;
  // Only drivers built on TKitPSPCertificate have their files checked. A blank file name is
  // skipped here without an error.
  if (dynamic_cast<TKitPSPCertificate*>(psp.get())) {
    try {
      if (prov->PFX) {
        if (!Config.Arqpfx.isEmpty()) {
          c.ArquivoPFX = ArquivoLegivel(Config.CaminhoPFX(PastaCertificados));
          // Converted to bytes in the system's local encoding, which matters for characters
          // outside ASCII.
          c.SenhaPFX = Config.Senhapfx.toLocal8Bit();
        }
      } else {
        if (!Config.Arqchaveprivada.isEmpty())
          c.ArquivoChavePrivada = ArquivoLegivel(Config.CaminhoChavePrivada(PastaCertificados));
        if (!Config.Arqcertificado.isEmpty())
          c.ArquivoCertificado = ArquivoLegivel(Config.CaminhoCertificado_Pem_Cer(PastaCertificados));
      }
    } catch (const std::exception& e) {
      erro_ = bv::ExceptionMessage(e);
      return nullptr;
    }
  }
  // An invalid key raises to the caller ("Chave Inválida: ...").
  kit::pix::ConfiguraPSP(*psp, c);
  // Reached only when the configuration did not raise; otherwise the local pointer frees the
  // driver and psp_ stays empty.
  psp_ = std::move(psp);
  KitPixCD1.SetPSP(psp_.get());
  return psp_.get();
}
