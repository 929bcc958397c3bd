#include "devices/posprinter/KitEscPosHook.h"

#include "platform/os/bvCaminhos.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <mutex>

namespace kit {

namespace {

std::mutex g_pasta;
QString g_pastaBibliotecas;

const QString kElginLib = QStringLiteral("libHprtPrinter.so");
const QString kEpsonLib = QStringLiteral("libInterfaceEpsonNF.so");

std::wstring Largo(const QString& s)
{
  return s.toStdWString();
}

} // namespace

void TKitPosPrinterHook::SetPastaBibliotecas(const QString& pasta)
{
  std::lock_guard lock(g_pasta);
  g_pastaBibliotecas = pasta;
}

QString TKitPosPrinterHook::PastaBibliotecas()
{
  std::lock_guard lock(g_pasta);
  return g_pastaBibliotecas.isEmpty() ? bv::os::PastaExecutavel() : g_pastaBibliotecas;
}

bool TKitPosPrinterHookClass::CanInitilize() const
{
  return QFileInfo::exists(TKitPosPrinterHook::PastaBibliotecas() + '/' + LibName);
}

namespace {
std::mutex g_registro;

std::vector<TKitPosPrinterHookClass>& Registro()
{
  static std::vector<TKitPosPrinterHookClass> r = {
      {QStringLiteral("ELGIN"), kElginLib, [] { return std::unique_ptr<TKitPosPrinterHook>(new TElginUSBPrinter); }},
      {QStringLiteral("EPSON"), kEpsonLib, [] { return std::unique_ptr<TKitPosPrinterHook>(new TEpsonUSBPrinter); }},
  };
  return r;
}
} // namespace

std::vector<TKitPosPrinterHookClass> HooksRegistrados()
{
  std::lock_guard lock(g_registro);
  return Registro();
}

void RegistrarPosPrinterHook(TKitPosPrinterHookClass Classe)
{
  std::lock_guard lock(g_registro);
  auto& r = Registro();
  for (const auto& c : r)
    if (c.Brand == Classe.Brand) return;
  r.push_back(std::move(Classe));
}

// --- Base ---------------------------------------------------------------------------------------

TKitPosPrinterHook::TKitPosPrinterHook() = default;

TKitPosPrinterHook::~TKitPosPrinterHook()
{
  if (fpHandle) dlclose(fpHandle);
}

void TKitPosPrinterHook::VerificarInicializada()
{
  if (!Initialized()) throw EKitPosPrinterHook(QStringLiteral("%1 não foi inicializada").arg(NomeClasse()));
}

void TKitPosPrinterHook::VerificarConectada()
{
  if (!Connected()) throw EKitPosPrinterHook(QStringLiteral("Não conectado a impressora %1").arg(fpPrinterName));
}

void* TKitPosPrinterHook::CarregarFuncao(const char* nome)
{
  const auto falha = [&] {
    return EKitPosPrinterHook(
        QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2").arg(QLatin1String(nome), fpLibName));
  };
  if (!fpHandle) {
    const QByteArray caminho = (PastaBibliotecas() + '/' + fpLibName).toLocal8Bit();
    fpHandle = dlopen(caminho.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!fpHandle) throw falha();
  }
  void* f = dlsym(fpHandle, nome);
  if (!f) throw falha();
  return f;
}

void TKitPosPrinterHook::DescarregarFuncoes()
{
  if (fpHandle) {
    dlclose(fpHandle);
    fpHandle = nullptr;
  }
}

void TKitPosPrinterHook::Init()
{
  if (!fpInitialized) CarregarFuncoes();
  fpInitialized = true;
  fpConnected = false;
  fpPort.clear();
}

void TKitPosPrinterHook::Shutdown()
{
  Close();
  DescarregarFuncoes();
  fpInitialized = false;
}

void TKitPosPrinterHook::Open(const QString& APort)
{
  if (fpConnected) return;
  const QString tres = APort.left(3).toUpper();
  fpPort = QStringLiteral("USB|DLL").contains(tres) && tres.size() == 3 ? QStringLiteral("USB") : APort;
  VerificarInicializada();
  fpConnected = true;
}

void TKitPosPrinterHook::Close()
{
  fpPort.clear();
  fpConnected = false;
}

void TKitPosPrinterHook::WriteData(const QByteArray&)
{
  VerificarConectada();
}

QByteArray TKitPosPrinterHook::ReadData(int, int)
{
  VerificarConectada();
  return {};
}

// --- Elgin --------------------------------------------------------------------------------------

TElginUSBPrinter::TElginUSBPrinter()
{
  fpPrinterName = QStringLiteral("ELGIN");
  fpLibName = kElginLib;
}

TElginUSBPrinter::~TElginUSBPrinter()
{
  try {
    Shutdown();
  } catch (...) {
  }
}

void TElginUSBPrinter::CarregarFuncoes()
{
  xPrtPrinterCreatorW = reinterpret_cast<TCreator>(CarregarFuncao("PrtPrinterCreatorW"));
  xPrtPortOpenW = reinterpret_cast<TOpen>(CarregarFuncao("PrtPortOpenW"));
  xPrtPortClose = reinterpret_cast<TClose>(CarregarFuncao("PrtPortClose"));
  xPrtDirectIO = reinterpret_cast<TDirectIO>(CarregarFuncao("PrtDirectIO"));
}

void TElginUSBPrinter::DescarregarFuncoes()
{
  xPrtPrinterCreatorW = nullptr;
  xPrtPortOpenW = nullptr;
  xPrtPortClose = nullptr;
  xPrtDirectIO = nullptr;
  TKitPosPrinterHook::DescarregarFuncoes();
}

void TElginUSBPrinter::Init()
{
  TKitPosPrinterHook::Init();
  void* impressora = nullptr;
  const std::wstring modelo = Largo(QStringLiteral("i7"));
  const int r = xPrtPrinterCreatorW(&impressora, modelo.c_str());
  if (r != 0) {
    fpPrinter = nullptr;
    throw EKitPosPrinterHook(QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: %1").arg(r));
  }
  fpPrinter = impressora;
}

void TElginUSBPrinter::Shutdown()
{
  if (fpConnected) Close();
  fpPrinter = nullptr;
  DescarregarFuncoes();
  fpInitialized = false;
}

void TElginUSBPrinter::Open(const QString& APort)
{
  if (fpConnected) return;
  TKitPosPrinterHook::Open(APort);
  const std::wstring porta = Largo(fpPort);
  if (xPrtPortOpenW(fpPrinter, porta.c_str()) != 0) {
    const QString p = fpPort;
    fpConnected = false;
    fpPort.clear();
    throw EKitPosPrinterHook(QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(p, fpPrinterName));
  }
}

void TElginUSBPrinter::Close()
{
  if (fpConnected && xPrtPortClose && xPrtPortClose(fpPrinter) != 0)
    throw EKitPosPrinterHook(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(fpPort, fpPrinterName));
  TKitPosPrinterHook::Close();
}

void TElginUSBPrinter::WriteData(const QByteArray& AData)
{
  TKitPosPrinterHook::WriteData(AData);
  xPrtDirectIO(fpPrinter, reinterpret_cast<const unsigned char*>(AData.constData()), unsigned(AData.size()), nullptr,
               0, nullptr);
}

// --- Epson --------------------------------------------------------------------------------------

TEpsonUSBPrinter::TEpsonUSBPrinter()
{
  fpPrinterName = QStringLiteral("EPSON");
  fpLibName = kEpsonLib;
}

TEpsonUSBPrinter::~TEpsonUSBPrinter()
{
  try {
    Shutdown();
  } catch (...) {
  }
}

void TEpsonUSBPrinter::CarregarFuncoes()
{
  xIniciaPorta = reinterpret_cast<TIniciaPorta>(CarregarFuncao("IniciaPorta"));
  xFechaPorta = reinterpret_cast<TFechaPorta>(CarregarFuncao("FechaPorta"));
  xComandoTX = reinterpret_cast<TComandoTX>(CarregarFuncao("ComandoTX"));
  for (const char* f : {"Le_Status", "Le_Status_Slip", "Le_Status_Gaveta", "LeModelo", "LeNumeroSerie", "LeMICR"})
    CarregarFuncao(f);
}

void TEpsonUSBPrinter::DescarregarFuncoes()
{
  xIniciaPorta = nullptr;
  xFechaPorta = nullptr;
  xComandoTX = nullptr;
  TKitPosPrinterHook::DescarregarFuncoes();
}

void TEpsonUSBPrinter::Init()
{
  TKitPosPrinterHook::Init();
  fpPedidoPendente.clear();
}

void TEpsonUSBPrinter::Open(const QString& APort)
{
  if (fpConnected) return;
  TKitPosPrinterHook::Open(APort);
  if (xIniciaPorta(fpPort.toLatin1().constData()) != 1) {
    const QString p = fpPort;
    fpConnected = false;
    fpPort.clear();
    throw EKitPosPrinterHook(QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(p, fpPrinterName));
  }
}

void TEpsonUSBPrinter::Close()
{
  if (fpConnected && xFechaPorta && xFechaPorta() != 1)
    throw EKitPosPrinterHook(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(fpPort, fpPrinterName));
  TKitPosPrinterHook::Close();
}

void TEpsonUSBPrinter::WriteData(const QByteArray& AData)
{
  TKitPosPrinterHook::WriteData(AData);
  if (AData.startsWith("\x10\x04") || AData.startsWith("\x1D\x49") || AData.startsWith("\x1C\x62")) {
    fpPedidoPendente = AData;
    return;
  }
  if (xComandoTX(AData.constData(), int(AData.size())) != 1)
    throw EKitPosPrinterHook(
        QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2").arg(fpPort, fpPrinterName));
}

} // namespace kit
