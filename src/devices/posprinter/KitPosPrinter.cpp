#include "devices/posprinter/KitPosPrinter.h"

#include "devices/posprinter/KitEscPosHook.h"

#include <QDateTime>
#include <QFile>
#include <QThread>

namespace kit {

namespace {

QString Legivel(const QByteArray& b)
{
  QString r;
  for (char c : b) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32)
      r += NomeControle(u);
    else if (u >= 127)
      r += '[' + QString::number(u) + ']';
    else
      r += QChar(u);
  }
  return r;
}

const char* NomeTipo(TKitDeviceType t)
{
  static const char* const nomes[] = {"Nenhum", "File", "Serial", "Parallel", "TCP",
                                      "RawPrinter", "Hook", "USB", "BlueTooth"};
  return nomes[t];
}

} // namespace

TKitPosPrinter::TKitPosPrinter()
{
  FDevice.SetTimeOutMilissegundos(300);
  FDialetoProprio = std::make_unique<TKitPosPrinterClass>(this);
  FDialetoProprio->RazaoColunaFonte = {1.0, 1.0};
  FPosPrinterClass = FDialetoProprio.get();
}

TKitPosPrinter::~TKitPosPrinter()
{
  try {
    Desativar();
  } catch (...) {
  }
  LiberarHook();
}

void TKitPosPrinter::SetModelo(int modeloDado)
{
  const auto modelo = TKitPosPrinterModelo(modeloDado);
  if (modelo == FModelo) return;
  if (FAtivo) Desativar();
  GravarLog(QStringLiteral("SetModelo(") + NomeModelo(modelo) + ')');
  if (modelo == ppExterno && !ModeloExterno)
    throw EPosPrinterException(QStringLiteral("Nenhum Modelo Externo atribuído"));
  // The external model may have taken the send handler over.
  if (FModelo == ppExterno && FPosPrinterClass == ModeloExterno) OnEnviarStringDevice = FOnEnviarStringDeviceDefault;
  std::unique_ptr<TKitPosPrinterClass> novo;
  switch (modelo) {
  case ppEscPosEpson: novo = std::make_unique<TKitEscPosEpson>(this); break;
  case ppEscBematech: novo = std::make_unique<TKitEscBematech>(this); break;
  case ppEscDaruma: novo = std::make_unique<TKitEscDaruma>(this); break;
  case ppEscDiebold: novo = std::make_unique<TKitEscDiebold>(this); break;
  case ppCustomPos: novo = std::make_unique<TKitEscCustomPos>(this); break;
  case ppEscGPrinter: novo = std::make_unique<TKitEscGPrinter>(this); break;
  case ppEscSunmi: novo = std::make_unique<TKitEscSunmi>(this); break;
  case ppExterno: break;
  case ppTexto:
  default:
    // The makes this till never drives print as plain text.
    novo = std::make_unique<TKitPosPrinterClass>(this);
    novo->RazaoColunaFonte = {1.0, 1.0};
    break;
  }
  FDialetoProprio = std::move(novo);
  FPosPrinterClass = modelo == ppExterno ? ModeloExterno : FDialetoProprio.get();
  FModelo = modelo;
}

void TKitPosPrinter::Banner(const QString& titulo)
{
  const QString traco(80, '-');
  QString b = traco + QStringLiteral("\r\n") + titulo +
              QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
              QStringLiteral("\r\n  - Modelo.: ") + FPosPrinterClass->ModeloStr() + QStringLiteral("\r\n  - TimeOut: ") +
              QString::number(FDevice.TimeOutMilissegundos()) + QStringLiteral(" milissegundos\r\n  - Porta..: ") +
              FDevice.Porta() + QStringLiteral("\r\n  - Tipo...: ") + QLatin1String(NomeTipo(FDevice.DeviceType()));
  if (FDevice.IsSerialPort()) b += QStringLiteral("\r\n  - Params.: ") + FDevice.DeviceToString();
  GravarLog(b + QStringLiteral("\r\n") + traco, false, false);
}

void TKitPosPrinter::Ativar()
{
  if (FAtivo) return;
  Banner(QStringLiteral("ATIVAR - "));
  ConfigurarHook();
  TKitUSBHardwareType tipo = htPOSPrinter;
  int protocolo = 0;
  FDevice.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
  if (tipo != htUnknown && tipo != htPOSPrinter)
    throw EPosPrinterException(
        QStringLiteral("Porta: %1 não está conectada a uma Impressora").arg(FDevice.Porta()));
  if (protocolo > 0) SetModelo(protocolo);
  FDevice.Ativar();
  FAtivo = true;
  FPosPrinterClass->Configurar();
  FInicializada = false;
  FTemGuilhotina = FTemCheque = FTemAutenticacao = FTemMICR = -2;
}

void TKitPosPrinter::Desativar()
{
  if (!FAtivo) return;
  Banner(QStringLiteral("DESATIVAR - "));
  FDevice.Desativar();
  FAtivo = false;
  FInicializada = false;
  FTemGuilhotina = FTemCheque = FTemAutenticacao = FTemMICR = -2;
}

void TKitPosPrinter::SetAtivo(bool ativo)
{
  if (ativo != FAtivo) ativo ? Ativar() : Desativar();
}

void TKitPosPrinter::AbrirGaveta(int NumGaveta)
{
  GravarLog(QStringLiteral("AbrirGaveta"));
  ImprimirCmd(FPosPrinterClass->ComandoGaveta(NumGaveta));
  QThread::msleep(500);
}

void TKitPosPrinter::ImprimirCmd(const QByteArray& AString)
{
  if (!AString.isEmpty()) EnviarStringDevice(AString);
}

void TKitPosPrinter::EnviarStringDevice(QByteArray cmd)
{
  if (!FDevice.Ativo()) {
    GravarLog(QStringLiteral("Ativando a porta: ") + FDevice.Porta());
    FDevice.Ativar();
  }
  if (!FInicializada) {
    const QByteArray init = FPosPrinterClass->ComandoInicializa();
    if (init.isEmpty() || cmd.contains(init)) {
      FInicializada = true;
    } else if (cmd != FPosPrinterClass->Cmd().Zera) {
      GravarLog(QStringLiteral("EnviarStringDevice - Inicializando: ") + Legivel(init));
      cmd = init + cmd;
      FInicializada = true;
    }
  }
  bool tratado = false;
  if (OnEnviarStringDevice) OnEnviarStringDevice(cmd, tratado);
  if (tratado) {
    GravarLog(QStringLiteral("OnEnviarStringDevice(") + Legivel(cmd) + ')');
  } else {
    GravarLog(QStringLiteral("EnviarStringDevice(") + Legivel(cmd) + ')');
    FDevice.EnviaString(cmd);
  }
  if (ControlePorta) {
    GravarLog(QStringLiteral("Desativando a porta: ") + FDevice.Porta());
    const bool serial = FDevice.IsSerialPort();
    FDevice.Desativar();
    if (!serial) FInicializada = false;
  }
}

int TKitPosPrinter::TempoTxRx(int ATimeOut) const
{
  const int timeout = ATimeOut > 0 ? ATimeOut : FDevice.TimeOutMilissegundos();
  return FDevice.IsTCPPort() && timeout <= 1500 ? 1500 : timeout;
}

QByteArray TKitPosPrinter::TxRx(const QByteArray& ACmd, int BytesToRead, int ATimeOut, bool WaitForTerminator)
{
  FDevice.Limpar();
  GravarLog(QStringLiteral("TX -> ") + Legivel(ACmd));
  const int timeout = TempoTxRx(ATimeOut);
  const int antes = FDevice.TimeOutMilissegundos();
  struct Restaura {
    TKitDevice& d;
    int t;
    ~Restaura() { d.SetTimeOutMilissegundos(t); }
  } restaura{FDevice, antes};
  FDevice.SetTimeOutMilissegundos(timeout);
  if (!ACmd.isEmpty()) {
    FDevice.EnviaString(ACmd);
    QThread::msleep(10);
  }
  const QByteArray r = WaitForTerminator ? FDevice.LeString(timeout, 0, QByteArray(1, char(BytesToRead)))
                                         : FDevice.LeString(timeout, BytesToRead);
  GravarLog(QStringLiteral("RX <- ") + Legivel(r));
  return r;
}

void TKitPosPrinter::GravarLog(const QString& AString, bool Traduz, bool AdicionaTempo)
{
  if (!OnGravarLog && ArqLOG.isEmpty()) return;
  const QString linha = Traduz ? Legivel(AString.toLatin1()) : AString;
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(linha, tratado);
  if (tratado || ArqLOG.isEmpty()) return;
  QFile f(ArqLOG);
  if (!f.open(QIODevice::Append)) return;
  QString texto = linha;
  if (AdicionaTempo)
    texto = QStringLiteral("-- ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")) +
            QStringLiteral(" - ") + texto;
  f.write(texto.toLatin1() + "\r\n");
}

void TKitPosPrinter::LiberarHook()
{
  FDevice.HookAtivar = nullptr;
  FDevice.HookDesativar = nullptr;
  FDevice.HookEnviaString = nullptr;
  FDevice.HookLeString = nullptr;
  FHook.reset();
}

void TKitPosPrinter::ConfigurarHook()
{
  if (FDevice.DeviceType() != dtHook) {
    LiberarHook();
    return;
  }
  const QString porta = FDevice.Porta();
  const qsizetype dois = porta.indexOf(':');
  QString marca = dois < 0 ? QString() : porta.mid(dois + 1).trimmed().toUpper();
  const auto& registrados = HooksRegistrados();
  if (marca.isEmpty()) {
    for (const auto& c : registrados)
      if (c.CanInitilize()) {
        marca = c.Brand;
        break;
      }
    if (marca.isEmpty()) throw EPosPrinterException(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
  }
  if (FHook) {
    if (FHook->Brand() == marca) return;
    LiberarHook();
  }
  const TKitPosPrinterHookClass* classe = nullptr;
  for (const auto& c : registrados)
    if (c.Brand == marca) classe = &c;
  if (!classe) throw EPosPrinterException(QStringLiteral("Marca %1, não tem suporte em modo USB").arg(marca));
  FHook = classe->Cria();
  SetModelo(FHook->PosPrinterModel());
  try {
    FHook->Init();
  } catch (...) {
    FHook.reset(); // the next activation tries the library again
    throw;
  }
  TKitPosPrinterHook* h = FHook.get();
  FDevice.HookAtivar = [h](const QString& p) { h->Open(p); };
  FDevice.HookDesativar = [h] { h->Close(); };
  FDevice.HookEnviaString = [h](const QByteArray& d) { h->WriteData(d); };
  FDevice.HookLeString = [h](int n, int t) { return h->ReadData(n, t); };
}

void TKitPosPrinter::PortasDisponiveis(QStringList& seriais, QStringList& usb, QStringList& filas)
{
  FDevice.AcharPortasSeriais(seriais, 64);
  FDevice.AcharPortasUSB(usb);
  FDevice.AcharPortasRAW(filas);
}

} // namespace kit
