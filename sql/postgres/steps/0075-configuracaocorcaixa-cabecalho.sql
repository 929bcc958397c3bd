-- The header line of the sale screen, for colour rows made from now on.
alter table configuracaocorcaixa alter column textocabecalho
  set default 'Obrigado pela preferência, volte sempre!';
