#include "frame/uSelecionaCaixaRegras.h"

#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/rtl/Value.h"

TSelecionaCaixaRegras::TSelecionaCaixaRegras(bv::db::Connection* Conexao) : QListaCaixa(Conexao)
{
  QListaCaixa.SetSQL(QStringLiteral(
      "select c.codcaixa, c.numerocaixa from caixa c where c.retaguarda is false and c.restaurante is false and "
      "c.codmodeloserie > 0 order by c.numerocaixa"));
}

void TSelecionaCaixaRegras::Inicia()
{
  CodCaixa.clear();
  QListaCaixa.Close();
  QListaCaixa.Open();
}

void TSelecionaCaixaRegras::Seleciona(int CodCaixa)
{
  if (QListaCaixa.Active()) QListaCaixa.Locate(QStringLiteral("codcaixa"), bv::Value(CodCaixa));
}

bool TSelecionaCaixaRegras::Confirmar()
{
  // No till to choose: the window closes without a till, nothing written and no success claimed, and the
  // station's till resolution says there is none.
  if (!QListaCaixa.Active() || QListaCaixa.IsEmpty()) {
    CodCaixa.clear();
    return true;
  }
  const QString codigo = QString::number(QListaCaixa.FieldByName(QStringLiteral("codcaixa")).AsInteger());
  TFuncoesUteis::GravaIni(QStringLiteral("nfce"), QStringLiteral("codcaixa"), codigo);
  CodCaixa = codigo;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Gravado com sucesso!"), TAPressioneESC);
  return true;
}

void TSelecionaCaixaRegras::Cancelar()
{
  CodCaixa.clear();
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada!"), TAPressioneESC);
}
