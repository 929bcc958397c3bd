-- The settings rows hold what a new shop's rows hold: the shop's rows were made before these defaults, so
-- the demo gives them; the seeds after this one set what they show on purpose.

--@ altera
update configuracao set senhaimportaritenspdv = true, pdvimportapagamentopedido = true,
  baixarpedidoimportadolc = true, pdvexibirdescontoacrescimoitem = true, pdvimprimiemumalinha = true
where senhaimportaritenspdv is not true or pdvimportapagamentopedido is not true
  or baixarpedidoimportadolc is not true or pdvexibirdescontoacrescimoitem is not true
  or pdvimprimiemumalinha is not true;
update configuracao set descontomaximovendapdv = coalesce(descontomaximovendapdv, 0),
  pdvtavaentrega = coalesce(pdvtavaentrega, 0), rel_larguralogo = coalesce(rel_larguralogo, 200),
  rel_algutalogo = coalesce(rel_algutalogo, 100), rel_danfcasasdecimais = coalesce(rel_danfcasasdecimais, 3),
  rel_largura = coalesce(rel_largura, 302), rel_margemtopo = coalesce(rel_margemtopo, 50),
  rel_margemfundo = coalesce(rel_margemfundo, 400), rel_margemesquerda = coalesce(rel_margemesquerda, 2),
  rel_margemdireita = coalesce(rel_margemdireita, 2)
where descontomaximovendapdv is null or pdvtavaentrega is null or rel_larguralogo is null or rel_algutalogo is null
  or rel_danfcasasdecimais is null or rel_largura is null or rel_margemtopo is null or rel_margemfundo is null
  or rel_margemesquerda is null or rel_margemdireita is null;
update configuracao2 set pdvalertamoleveepagueefetivar = true, pdvalertapromoleveepague = true,
  pdvimprimirguiaentrega = true, pdvrelpedido_exibir_desconto = true, pdvrelpedido_exibir_acrescimo = true,
  pdvreceberduasvias = true, pdv_senha_adm_visualizarvendas = true, pdv_senhaadm_cancelaritem_importado = true,
  pdvemailssl = true
where pdvalertamoleveepagueefetivar is not true or pdvalertapromoleveepague is not true
  or pdvimprimirguiaentrega is not true or pdvrelpedido_exibir_desconto is not true
  or pdvrelpedido_exibir_acrescimo is not true or pdvreceberduasvias is not true
  or pdv_senha_adm_visualizarvendas is not true or pdv_senhaadm_cancelaritem_importado is not true
  or pdvemailssl is not true;
update configuracao2 set pdv_valorficoaberturacaixa = coalesce(pdv_valorficoaberturacaixa, 0),
  pdv_adicionais_colunas = coalesce(pdv_adicionais_colunas, 3),
  pdv_adicionais_linhas = coalesce(pdv_adicionais_linhas, 2),
  pdvtamanhofonteprodutocupom = coalesce(pdvtamanhofonteprodutocupom, 7),
  pdv_tempoexibicaoalerta_autoatendimento = coalesce(pdv_tempoexibicaoalerta_autoatendimento, 0),
  pdvtouchcolunasgrupo = coalesce(pdvtouchcolunasgrupo, 3), pdvtouchlinhasgrupo = coalesce(pdvtouchlinhasgrupo, 3)
where pdv_valorficoaberturacaixa is null or pdv_adicionais_colunas is null or pdv_adicionais_linhas is null
  or pdvtamanhofonteprodutocupom is null or pdv_tempoexibicaoalerta_autoatendimento is null
  or pdvtouchcolunasgrupo is null or pdvtouchlinhasgrupo is null;
