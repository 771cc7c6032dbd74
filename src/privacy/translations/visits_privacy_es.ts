<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MenuPrivacidade</name>
    <message>
        <source>Retenção de dados pessoais...</source>
        <comment>Retencao1</comment>
        <translation>Retención de datos personales...</translation>
    </message>
    <message>
        <source>Dados pessoais do titular...</source>
        <comment>Titular1</comment>
        <translation>Datos personales del titular...</translation>
    </message>
</context>
<context>
    <name>RelatorioTitular</name>
    <message>
        <source>Dados pessoais do titular</source>
        <comment>TITULO</comment>
        <translation>Datos personales del titular</translation>
    </message>
    <message>
        <source>Titular: %1 - Registros: %2</source>
        <comment>TITULAR</comment>
        <translation>Titular: %1 - Registros: %2</translation>
    </message>
    <message>
        <source>Visita %1</source>
        <comment>VISITA</comment>
        <translation>Visita %1</translation>
    </message>
    <message>
        <source>Evacuação %1</source>
        <comment>EVACUACAO</comment>
        <translation>Evacuación %1</translation>
    </message>
    <message>
        <source>Origem</source>
        <comment>ORIGEM</comment>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Data</source>
        <comment>DATA</comment>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Nome</source>
        <comment>NOME</comment>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Documento</source>
        <comment>DOCUMENTO</comment>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Empresa Visitante</source>
        <comment>EMPRESA_VISITANTE</comment>
        <translation>Empresa visitante</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <comment>FUNCIONARIO</comment>
        <translation>Funcionario</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>EMPRESA</comment>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>ENTRADA</comment>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Saída</source>
        <comment>SAIDA</comment>
        <translation>Salida</translation>
    </message>
</context>
<context>
    <name>TF_DadosTitular</name>
    <message>
        <source>Dados pessoais do titular</source>
        <comment>F_DadosTitular</comment>
        <translation>Datos personales del titular</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>B_Localiza</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localiza1</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <comment>Imprime1</comment>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>B_Anonimiza</comment>
        <translation>&amp;Anonimizar</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>Anonimiza1</comment>
        <translation>&amp;Anonimizar</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>B_Sair</comment>
        <translation>Sali&amp;r</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>Sair1</comment>
        <translation>Sali&amp;r</translation>
    </message>
    <message>
        <source>&amp;Documento ou nome:</source>
        <comment>L_Titular</comment>
        <translation>&amp;Documento o nombre:</translation>
    </message>
    <message>
        <source>Registros encontrados: %1</source>
        <comment>IDS_0</comment>
        <translation>Registros encontrados: %1</translation>
    </message>
    <message>
        <source>Digite o documento ou o nome completo do titular.</source>
        <comment>IDS_1</comment>
        <translation>Escriba el documento o el nombre completo del titular.</translation>
    </message>
    <message>
        <source>Anonimizar agora as visitas encerradas e as chamadas de &quot;%1&quot;? Não é possível desfazer.</source>
        <comment>IDS_2</comment>
        <translation>¿Anonimizar ahora las visitas cerradas y las listas de &quot;%1&quot;? No se puede deshacer.</translation>
    </message>
    <message>
        <source>%1 visitas e %2 pessoas de chamadas foram anonimizadas.</source>
        <comment>IDS_3</comment>
        <translation>Se anonimizaron %1 visitas y %2 personas de listas.</translation>
    </message>
</context>
<context>
    <name>TF_Retencao</name>
    <message>
        <source>Retenção de dados pessoais</source>
        <comment>F_Retencao</comment>
        <translation>Retención de datos personales</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>B_Anonimiza</comment>
        <translation>&amp;Anonimizar</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>Anonimiza1</comment>
        <translation>&amp;Anonimizar</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>B_Sair</comment>
        <translation>Sali&amp;r</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>Sair1</comment>
        <translation>Sali&amp;r</translation>
    </message>
    <message>
        <source>Nenhum prazo de retenção está configurado: nenhuma visita é anonimizada.</source>
        <comment>IDS_0</comment>
        <translation>No hay plazo de retención configurado: ninguna visita se anonimiza.</translation>
    </message>
    <message>
        <source>Prazo de retenção: %1 meses. Visitas encerradas antes de %2 perdem nome, documento, veículo, placa e observações; datas, horários, funcionário e empresas ficam.</source>
        <comment>IDS_1</comment>
        <translation>Plazo de retención: %1 meses. Las visitas cerradas antes del %2 pierden nombre, documento, vehículo, matrícula y observaciones; fechas, horarios, empleado y empresas se conservan.</translation>
    </message>
    <message>
        <source>Visitas a anonimizar: %1</source>
        <comment>IDS_2</comment>
        <translation>Visitas a anonimizar: %1</translation>
    </message>
    <message>
        <source>Pessoas de chamadas de evacuação a anonimizar: %1</source>
        <comment>IDS_3</comment>
        <translation>Personas de listas de evacuación a anonimizar: %1</translation>
    </message>
    <message>
        <source>Visita mais antiga: %1</source>
        <comment>IDS_4</comment>
        <translation>Visita más antigua: %1</translation>
    </message>
    <message>
        <source>As primeiras visitas a anonimizar:</source>
        <comment>IDS_5</comment>
        <translation>Las primeras visitas a anonimizar:</translation>
    </message>
    <message>
        <source>Nada a anonimizar.</source>
        <comment>IDS_6</comment>
        <translation>Nada que anonimizar.</translation>
    </message>
    <message>
        <source>Anonimizar %1 visitas e %2 pessoas de chamadas anteriores a %3? Não é possível desfazer.</source>
        <comment>IDS_7</comment>
        <translation>¿Anonimizar %1 visitas y %2 personas de listas anteriores al %3? No se puede deshacer.</translation>
    </message>
    <message>
        <source>%1 visitas e %2 pessoas de chamadas foram anonimizadas.</source>
        <comment>IDS_8</comment>
        <translation>Se anonimizaron %1 visitas y %2 personas de listas.</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>IDS_9</comment>
        <translation>Código</translation>
    </message>
    <message>
        <source>Data</source>
        <comment>IDS_10</comment>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>IDS_11</comment>
        <translation>Visitante</translation>
    </message>
    <message>
        <source>Empresa Visitante</source>
        <comment>IDS_12</comment>
        <translation>Empresa Visitante</translation>
    </message>
    <message>
        <source>Somente usuários com direito de excluir visitas podem anonimizá-las.</source>
        <comment>IDS_13</comment>
        <translation>Solo los usuarios con derecho a eliminar visitas pueden anonimizarlas.</translation>
    </message>
</context>
</TS>
