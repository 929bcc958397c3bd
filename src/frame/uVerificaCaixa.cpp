#include "frame/uVerificaCaixa.h"

#include "platform/rtl/BrFormat.h"
#include "platform/db/Field.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/bvEncerramento.h"
#include "devices/posprinter/KitPosPrinterClass.h"
#include "platform/device/KitDevicesIntf.h"

namespace bv::app {

bool VerificaCaixaMinima()
{
  try {
    if (!DM1) throw bv::Exception(QStringLiteral("O módulo de dados principal não foi criado"));
    TDM1& dm = *DM1;
    // Without a connection the connection set-up has already told the operator; connecting again here
    // would only repeat its wait and its failure.
    if (!dm.ZConnection1.Connected()) return false;
    QString texto = TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("codcaixa")).trimmed();
    if (texto.isEmpty())
      texto = TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("caixa")).trimmed();
    const int codcaixa = bv::StrToIntDef(texto, 0);
    bool definido = false;
    if (codcaixa > 0) {
      dm.QCaixa.Close();
      dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
      dm.QCaixa.Open();
      // A till without its model and series cannot number a note.
      definido = !dm.QCaixa.IsEmpty() && dm.QCaixa.FieldByName(QStringLiteral("codmodeloserie")).AsInteger() > 0;
    }
    if (!definido) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa não Definido, Impossível Continuar!"),
                                   TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    auto campo = [&](const char* nome) -> bv::db::Field& {
      return dm.QCaixa.FieldByName(QString::fromLatin1(nome));
    };
    auto& dup = dm.QValidaNumeroCaixa;
    dup.Close();
    dup.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    dup.ParamByName(QStringLiteral("codmodeloserie")).SetAsInteger(campo("codmodeloserie").AsInteger());
    dup.ParamByName(QStringLiteral("numerocaixa")).SetAsString(campo("numerocaixa").AsString());
    dup.Open();
    if (!dup.IsEmpty()) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Duplicado, Verifique o Cadastro do Caixa!"),
                                   TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    auto& formas = dm.QListaFormasPagamento;
    formas.Close();
    // The statement as the module prepared it, before the condition of an earlier check.
    static const QString base = formas.SQLText();
    formas.SetSQL(base);
    const int forma = campo("codformapagamento").AsInteger();
    if (forma > 0) formas.AddWhere(QStringLiteral("fp.codformapagamento = ") + QString::number(forma));
    formas.Open();
    if (dm.ImpPOSGav)
      ConfiguraImpressoraGaveta(*dm.ImpPOSGav, campo("modeloimpressoragaveta").AsString(),
                                campo("portaimpressoragaveta").AsString());
    dm.QConfiguracaoNFCe.Close();
    dm.QConfiguracaoNFCe.Open();
    return true;
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("VerificaCaixa"), QStringLiteral("VerificaCaixaMinima"),
                                       bv::ExceptionMessage(e));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro de Conexão com o Banco de Dados")),
        TAPressioneESC);
    return false;
  }
}

void ConfiguraImpressoraGaveta(IKitPosPrinter& imp, const QString& modelo, const QString& porta)
{
  static const struct {
    const char* nome;
    kit::TKitPosPrinterModelo modelo;
  } marcas[] = {{"Texto", kit::ppTexto},         {"Epson", kit::ppEscPosEpson}, {"Elgin", kit::ppEscPosEpson},
                {"Bematech", kit::ppEscBematech}, {"Daruma", kit::ppEscDaruma},  {"Diebold", kit::ppEscDiebold}};
  imp.Desativar();
  for (const auto& m : marcas)
    if (modelo == QLatin1String(m.nome)) imp.SetModelo(m.modelo);
  imp.SetPorta(porta);
  imp.Desativar();
}

} // namespace bv::app
