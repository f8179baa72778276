package android.app;

import android.content.Context;
import android.content.Intent;
import com.vexlo.test.PluginScript;

/** Stands in for Android's activity. */
public abstract class Activity extends Context {
  public void startActivity(Intent intent) {
    PluginScript.note("PlayerActivity.startActivity", this, intent);
  }
}
