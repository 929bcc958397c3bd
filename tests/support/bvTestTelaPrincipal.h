#pragma once
// The till's main screen for a test that needs one: its status line kept, everything else done nowhere.
#include "till/uTelaPrincipal.h"

namespace bvtest {

class TelaPrincipalMuda : public ITelaPrincipal {
public:
  QString texto; // the status line
  QString TextoPesquisa() const override { return texto; }
  void SetTextoPesquisa(const QString& t) override { texto = t; }
  void SelecionaTextoPesquisa() override {}
  void FocaPesquisa() override {}
  bool JanelaAtiva() const override { return false; }
  void ExibeListaLocaliza(bool) override {}
  bool ListaLocalizaVisivel() const override { return false; }
  void FocaListaLocaliza() override {}
  void ColunasListaLocaliza(const QString&) override {}
  void SetTotais(const QString&, const QString&, const QString&, const QString&) override {}
  void SetUltimaVenda(const QString&, const QString&) override {}
  void AplicaConfiguracaoTela(const TConfiguracaoTela&) override {}
  void SetRotulo(TRotuloTela, const QString&) override {}
  void ExibeRotulo(TRotuloTela, bool) override {}
  void DimensionaGradeGrupos(int, int) override {}
  void ExibeGruposTouch() override {}
};

} // namespace bvtest
